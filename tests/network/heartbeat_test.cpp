#include <gtest/gtest.h>

#include "core/events/hot_hanlder_manager.h"
#include "engine/world/time.h"
#include "frames.h"
#include "network/cs_network.h"
#include "network/cs_server_time.h"
#include "network/net_info_msg.h"
#include "network/network.h"
#include "network_fixture.h"
#include "platform/cs_constant_main.h"

namespace qv {
namespace {

using test::ServerFrame;
using test::VarintField;

constexpr int kRequest = 100101;
constexpr int kReply = 100102;
// 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kServerMs = 1'700'000'000'000;

struct HeartbeatTest : test::NetworkFixture {
    HeartbeatTest() {
        // A connection object that has sent no beat yet: the real clock goes on from the tests before.
        CSNetwork::Instance(New<CSNetwork>());
        net = CSNetwork::Instance();
        world.Step(0.5);
        NetInfoMsg::Init();
        CSNetwork::isInMainScene = [this] { return inMainScene; };
        HotHanlderManager::Instance()->AddEvent(HEvent::Hot_UpdateStartCheckPing,
                                                [this](int, const Value&) { ++pings; });
    }

    /// Pumps, frame by frame, until a heartbeat goes out, and gives its client time as the server reads it.
    double NextBeat(test::TcpPeer& peer) {
        const int before = pings;
        for (int frame = 0; frame < 100 && pings == before; ++frame) Pump();
        const std::string payload = VarintField(2, static_cast<std::int64_t>(engine::Time::RealNow()));
        EXPECT_EQ(peer.Receive(8 + payload.size()), ServerFrame(kRequest, payload));
        return engine::Time::RealNow();
    }

    bool inMainScene = false;
    int pings = 0;
    int beatsSeen = 0;
};

TEST_F(HeartbeatTest, BeatsEvery15SecondsOnlyInTheMainSceneAndSetsTheClock) {
    net->Connect(test::TcpServer::kHost, server.Port());
    test::TcpPeer peer = server.Accept();
    ASSERT_TRUE(PumpUntilReceived(1));
    RunFor(20);
    Network::Instance()->Update();
    EXPECT_EQ(pings, 0);

    inMainScene = true;
    const double first = NextBeat(peer);
    EXPECT_EQ(NextBeat(peer) - first, 15);
    EXPECT_EQ(NextBeat(peer) - first, 30);
    // Three without a reply: the fourth is one frame late.
    EXPECT_EQ(NextBeat(peer) - first, 45.5);
    EXPECT_EQ(pings, 4);

    CSConstantMain::mHeartbeatNum = 0;
    ASSERT_TRUE(peer.Send(ServerFrame(kReply, VarintField(1, kServerMs) + VarintField(2, 1))));
    ASSERT_TRUE(PumpUntil([] { return CSConstantMain::mHeartbeatNum == 1; }));
    const std::int64_t synced = CSServerTime::Instance()->TotalMillisecond();
    EXPECT_GE(synced, kServerMs);
    EXPECT_LT(synced, kServerMs + 10'000);
    EXPECT_EQ(CSServerTime::ServernowTime, kServerMs / 1000);
    // The server's wall clock is at UTC+8.
    const TimeSpan ahead = CSServerTime::Instance()->ServerNows() - DateTime(2023, 11, 15, 6, 13, 20);
    EXPECT_GE(ahead.TotalSeconds(), 0);
    EXPECT_LT(ahead.TotalSeconds(), 10);

    // The second reply since the connect leaves the clock alone, as does one that gives no time.
    ASSERT_TRUE(peer.Send(ServerFrame(kReply, VarintField(1, 5'000))));
    ASSERT_TRUE(PumpUntil([] { return CSConstantMain::mHeartbeatNum == 0; }));
    ASSERT_TRUE(peer.Send(ServerFrame(kReply, "")));
    ASSERT_TRUE(PumpUntil([] { return CSConstantMain::mHeartbeatNum == 1; }));
    EXPECT_GE(CSServerTime::Instance()->TotalMillisecond(), synced);
    // Replies are the host's: the scripts see none.
    EXPECT_EQ(received.size(), 1u);
}

}  // namespace
}  // namespace qv

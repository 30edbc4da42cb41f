/*
 * Runs a script against the real connection and a loopback server, and compares the lines the
 * script reports. Bytes from the peer are parsed by the network code, handed over in
 * Network::Update through the static mMonitorEvent hook, and boxed for the script's MonitorEvent.
 * Two further tests call script methods directly, with no server traffic.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frames.h"
#include "network/cs_network.h"
#include "network/ecm2.h"
#include "network/net_info_msg.h"
#include "network/network.h"
#include "runtime/script_method.h"
#include "scripthost/script_static_method.h"
#include "support/script_fixture.h"
#include "support/tcp_peer.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

constexpr int kConnect = static_cast<int>(ECM2::Connect);

// The scripts' entry point gets each message as the game's start-up hooks it up: a boxed `NetInfo`.
class MonitorEventTest : public ScriptFixture {
protected:
    MonitorEventTest() {
        Load("Monitor");
        // The script gets the connection before the hook is set, so it is initialised when its
        // first message comes. `net` is ready here because member initialisers run before the
        // constructor's body.
        New<ScriptStaticMethod>("HotMain", "InIt", 1)->Run(Value(net));
        const Ref<IStaticMethod> monitor = New<ScriptStaticMethod>("HotMain", "MonitorEvent", 1);
        CSNetwork::mMonitorEvent = [monitor](const NetInfo& info) { monitor->Run(Value::From(info)); };
    }

    // The connection and its thread stop before the hook is emptied. The hook is static and holds
    // a script method, so it would otherwise outlive this test.
    void TearDown() override {
        net->Close();
        net->CloseThread();
        CSNetwork::mMonitorEvent = {};
        HotNetInfoMsg::Clear();
        ScriptFixture::TearDown();
    }

    // The count covers reports since the test began, not since the call. Frames run on this
    // thread, so without this loop no message would reach the script.
    bool PumpUntilReported(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (reports.size() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            RunFrames(1);
            Network::Instance()->Update();
        }
        return true;
    }

    Ref<CSNetwork> net = CSNetwork::Instance();
    TcpServer server;
};

TEST_F(MonitorEventTest, AServerMessageReachesTheScriptWhichAnswersIt) {
    net->Connect(TcpServer::kHost, server.Port());
    TcpPeer peer(server.Accept());
    // Connecting alone yields two reports; waiting for both fixes their place ahead of the
    // server's messages.
    ASSERT_TRUE(PumpUntilReported(2));

    ASSERT_TRUE(
        peer.Send(ServerFrame(7, VarintField(1, 42) + VarintField(2, 10) + VarintField(3, -3) + VarintField(5, 2)) +
                  ServerFrame(9, "unparsed")));
    ASSERT_TRUE(PumpUntilReported(4));
    EXPECT_THAT(reports,
                ElementsAre(std::to_string(kConnect) + " without a message True", "connected to 127.0.0.1 True",
                            "7 moved 42 to 10,-3 2", "9 without a message True"));

    // PlayerMoveRequest: x = 1, y = 2, startTime = 3, as the peer's own encoding has them.
    const std::string answer = VarintField(1, 11) + VarintField(2, -5) + VarintField(3, 42000);
    // A negative varint takes ten bytes, so the answer is 2 + 11 + 4 = 17 bytes and the peer reads
    // 25 with the header.
    EXPECT_EQ(peer.Receive(8 + answer.size()), ServerFrame(8, answer));
}

TEST_F(MonitorEventTest, AScriptMakesARecordFromAnIdAndAMessage) {
    runtime::ScriptMethod::FindStatic("HotMain", "Makes", 0).Invoke({});
    EXPECT_THAT(reports, ElementsAre("238102 12", "102 True"));
}

TEST_F(MonitorEventTest, ARepeatedFieldIsCopiedOutInOrder) {
    runtime::ScriptMethod::FindStatic("HotMain", "Copies", 0).Invoke({});
    // 3,1,2 is unsorted on purpose of the check: a copy that sorted or reversed the items would
    // not match.
    EXPECT_THAT(reports, ElementsAre("copied 3: 3,1,2", "a missing field raises"));
}

}  // namespace
}  // namespace qv::test

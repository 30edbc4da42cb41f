#include "network/cs_network.h"

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/message/coded_output_stream.h"
#include "core/settings.h"
#include "engine/net/tcp_connection.h"
#include "frames.h"
#include "network/ecm2.h"
#include "network/net_info_msg.h"
#include "network/network.h"
#include "network/schema/move.proto.h"
#include "network_fixture.h"

namespace qv {
namespace {

using test::ServerFrame;
using test::VarintField;
using testing::ElementsAre;

constexpr int kMove = 7;
constexpr int kConnect = static_cast<int>(ECM2::Connect);
constexpr int kDisconnect = static_cast<int>(ECM2::Disconnect);
constexpr int kConnectFail = static_cast<int>(ECM2::ConnectFail);

std::string MoveFrame(std::int64_t id) {
    return ServerFrame(kMove, VarintField(1, id) + VarintField(2, -1));
}

struct CSNetworkTest : test::NetworkFixture {
    /// Connects and accepts, and pumps until the scripts have the Connect event.
    std::unique_ptr<test::TcpPeer> Open() {
        net->Connect(test::TcpServer::kHost, server.Port());
        auto peer = std::unique_ptr<test::TcpPeer>(new test::TcpPeer(server.Accept()));
        EXPECT_TRUE(PumpUntilReceived(received.size() + 1));
        EXPECT_EQ(received.back().msgId, kConnect);
        return peer;
    }

    std::int64_t MoveIdOf(const NetInfo& info) { return Network::Deserialize<move::ObjectMoveResponse>(info)->id(); }
};

TEST_F(CSNetworkTest, DeliversSplitFramesInOrderAtMost200AFrame) {
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    const auto peer = Open();

    std::string stream = ServerFrame(0, "") + ServerFrame(kMove, "\x08") + ServerFrame(9, "unknown");
    for (int i = 1; i <= 250; ++i) stream += MoveFrame(i);
    // Reads that end at every odd byte of the stream, as far as the sockets keep them apart.
    for (std::size_t at = 0; at < stream.size(); at += 2) ASSERT_TRUE(peer->Send(stream.substr(at, 2)));
    ASSERT_TRUE(AwaitParsed(251));

    Pump();
    ASSERT_EQ(received.size(), 201u);
    Pump();
    ASSERT_EQ(received.size(), 252u);
    EXPECT_EQ(received[1].msgId, 9);
    EXPECT_FALSE(received[1].obj);
    for (int i = 1; i <= 250; ++i) {
        ASSERT_EQ(received[i + 1].msgId, kMove);
        ASSERT_EQ(MoveIdOf(received[i + 1]), i);
    }
    EXPECT_EQ(Network::Deserialize<move::ObjectMoveResponse>(received[2])->newX(), -1);
    EXPECT_EQ(log.Count(" 解析异常  7"), 1);
}

TEST_F(CSNetworkTest, SendsFramesByteForByte) {
    net->SendMsg(kMove, nullptr);
    const auto peer = Open();
    auto request = New<move::PlayerMoveRequest>();
    request->x(1);
    request->y(-1);
    net->SendMsg(kMove, request);
    net->SendMsg(100101, nullptr);
    const std::string payload = VarintField(1, 1) + VarintField(2, -1);
    EXPECT_EQ(peer->Receive(8 + payload.size() + 8), ServerFrame(kMove, payload) + ServerFrame(100101, ""));
}

/// A message far larger than the sockets hold.
class Flood final : public IMessage {
public:
    void MergeFrom(CodedInputStream& /*input*/) override {}
    void WriteTo(CodedOutputStream& output) const override {
        output.WriteTag(10);
        output.WriteBytes(mBytes);
    }
    int CalculateSize() const override { return 1 + CodedOutputStream::ComputeBytesSize(mBytes); }

private:
    std::vector<std::uint8_t> mBytes = std::vector<std::uint8_t>(32 << 20);
};

TEST_F(CSNetworkTest, AWriteThatStopsPartWayEndsTheConnection) {
    const auto peer = Open();
    // The server reads nothing, so the write runs out of time with part of the frame sent.
    net->SendMsg(kMove, New<Flood>());
    ASSERT_TRUE(PumpUntilReceived(2));
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kDisconnect));
    EXPECT_FALSE(net->IsConnect());
    RunFrames(5);
    Network::Instance()->Update();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(CSNetworkTest, AReconnectFromTheDisconnectHandlerStartsClean) {
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    CSNetwork::mMonitorEvent = [this](const NetInfo& info) {
        received.push_back(info);
        // The pump holds the connection's lock while the handler connects again.
        if (info.msgId == kDisconnect) net->Connect(test::TcpServer::kHost, server.Port());
    };
    {
        const auto first = Open();
        const std::string frame = MoveFrame(2);
        ASSERT_TRUE(first->Send(MoveFrame(1) + frame.substr(0, frame.size() / 2)));
    }
    ASSERT_TRUE(PumpUntil([this] { return received.size() >= 3; }));
    test::TcpPeer second = server.Accept();
    ASSERT_TRUE(second.Send(MoveFrame(3)));
    ASSERT_TRUE(PumpUntilReceived(5));

    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kMove, kDisconnect, kConnect, kMove));
    EXPECT_EQ(MoveIdOf(received[1]), 1);
    EXPECT_EQ(MoveIdOf(received[4]), 3);
    RunFrames(10);
    Network::Instance()->Update();
    EXPECT_EQ(received.size(), 5u);
}

TEST_F(CSNetworkTest, AHandlerMayRaiseOrStopTheConnection) {
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    CSNetwork::mMonitorEvent = [this](const NetInfo& info) {
        received.push_back(info);
        if (info.msgId != kMove) return;
        if (MoveIdOf(info) == 1) throw InvalidOperationError("from a handler");
        // The pump holds the connection's lock, which the parse thread would wait for.
        if (MoveIdOf(info) == 2) {
            net->CloseThread();
            net->Close();
        }
    };
    const auto peer = Open();
    ASSERT_TRUE(peer->Send(MoveFrame(1) + MoveFrame(2) + MoveFrame(3)));
    ASSERT_TRUE(AwaitParsed(3));
    EXPECT_THROW(Network::Instance()->Update(), InvalidOperationError);
    EXPECT_EQ(received.size(), 2u);
    Network::Instance()->Update();
    // The third message was the closed connection's, and is not heard.
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kMove, kMove));
    EXPECT_EQ(net->analyticPackageCount(), 0);
    EXPECT_FALSE(net->IsAlive());
    EXPECT_TRUE(peer->AwaitClose());
}

TEST_F(CSNetworkTest, ARestartUnderTrafficDeliversNothingOld) {
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    const auto peer = Open();
    std::jthread sender([&peer] {
        for (int i = 1; i < 100000 && peer->Send(MoveFrame(i)); ++i) {
        }
    });
    ASSERT_TRUE(PumpUntilReceived(50));
    net->Close();
    net->CloseThread();
    NetInfoMsg::Clear();
    HotNetInfoMsg::Clear();
    sender.join();

    received.clear();
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    const auto next = Open();
    ASSERT_TRUE(next->Send(MoveFrame(-1)));
    ASSERT_TRUE(PumpUntilReceived(2));
    RunFrames(5);
    Network::Instance()->Update();
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kMove));
    EXPECT_EQ(MoveIdOf(received[1]), -1);
}

// Scripts change their registry with no lock, so the parse thread looks up a copy that the main thread makes where
// the Part has the registry filled: before connecting and in a handler, while the parse thread waits.
TEST_F(CSNetworkTest, TheParseThreadUsesTheScriptsRegistryAsItStoodBeforeConnectingOrAfterAHandler) {
    const Ref<HotNetInfoMsg::Registry>& registry = HotNetInfoMsg::mNetInfoHotDic();
    registry->Add(kMove, move::ObjectMoveResponse::Parser());
    CSNetwork::mMonitorEvent = [&](const NetInfo& info) {
        received.push_back(info);
        if (info.msgId == kMove && info.obj) registry->Remove(kMove);
    };
    const auto peer = Open();
    ASSERT_TRUE(peer->Send(MoveFrame(1)));
    ASSERT_TRUE(PumpUntilReceived(2));
    EXPECT_EQ(MoveIdOf(received[1]), 1);
    ASSERT_TRUE(peer->Send(MoveFrame(2)));
    ASSERT_TRUE(PumpUntilReceived(3));
    EXPECT_FALSE(received[2].obj);

    // Changed anywhere else, the registry reaches the parse thread as the next pump begins, not while it is changed.
    registry->Add(kMove, move::ObjectMoveResponse::Parser());
    ASSERT_TRUE(peer->Send(MoveFrame(3)));
    ASSERT_TRUE(AwaitParsed(1));
    registry->Set(kMove, move::PlayerWalkStateInfo::Parser());
    ASSERT_TRUE(PumpUntilReceived(4));
    EXPECT_FALSE(received[3].obj);
    ASSERT_TRUE(peer->Send(MoveFrame(4)));
    ASSERT_TRUE(PumpUntilReceived(5));
    EXPECT_TRUE(Network::Deserialize<move::PlayerWalkStateInfo>(received[4]));
}

TEST_F(CSNetworkTest, AFrameThatMakesNoSenseEndsTheConnection) {
    Settings::Current().maxFrameBytes = 1000;
    for (const std::uint32_t length : {5u, 1001u}) {
        SCOPED_TRACE(length);
        received.clear();
        const auto peer = Open();
        ASSERT_TRUE(peer->Send(MoveFrame(1) + test::BigEndian(length) + std::string(12, 'x')));
        ASSERT_TRUE(PumpUntilReceived(3));
        EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kMove, kDisconnect));
        EXPECT_TRUE(peer->AwaitClose());
    }
}

// The parse thread takes about a frame a millisecond, so a server that sends more fills what waits for it. Reading
// stops at the bound; a read that crosses it may bring up to 16 KB of frames past it.
TEST_F(CSNetworkTest, AFloodingServerWaitsAtTheBoundAndLosesNothing) {
    constexpr int kReadBytes = CSNetwork::READ_BUFFER_SIZE;
    struct Case {
        const char* bound;
        int maxFrames;
        int maxBytes;
        std::size_t payload;
        int frames;
    };
    const Case cases[] = {
        {"frames", 20, 1 << 30, 100, 600},
        {"bytes", 1 << 30, 3000, 1000, 300},
    };
    for (const Case& flood : cases) {
        SCOPED_TRACE(flood.bound);
        Settings::Current().maxQueuedFrames = flood.maxFrames;
        Settings::Current().maxQueuedBytes = flood.maxBytes;
        received.clear();
        const auto peer = Open();
        received.clear();

        std::string stream;
        for (int id = 1; id <= flood.frames; ++id) stream += ServerFrame(id, std::string(flood.payload, 'x'));
        // The client stops reading, so the peer's write waits for the system's buffers to drain.
        auto sent = std::async(std::launch::async, [&] { return peer->Send(stream); });

        const int frameBytes = static_cast<int>(flood.payload) + 8;
        const int oneRead = kReadBytes / frameBytes + 1;
        const int mostFrames = std::min(flood.maxFrames, flood.maxBytes / frameBytes + 1) + oneRead;
        int mostWaiting = 0;
        ASSERT_TRUE(PumpUntil([&] {
            mostWaiting = std::max(mostWaiting, net->distributionCount() + net->analyticPackageCount());
            return received.size() >= static_cast<std::size_t>(flood.frames);
        }));
        EXPECT_TRUE(sent.get());
        // One more, for a frame that moves from one queue to the other between the two counts.
        EXPECT_LE(mostWaiting, mostFrames + 1);
        EXPECT_GT(mostWaiting, 0);
        ASSERT_EQ(received.size(), static_cast<std::size_t>(flood.frames));
        for (int id = 1; id <= flood.frames; ++id) ASSERT_EQ(received[id - 1].msgId, id);
    }
}

TEST_F(CSNetworkTest, ReportsARefusedConnect) {
    const int port = server.Port();
    server.Stop();
    net->Connect(test::TcpServer::kHost, port);
    ASSERT_TRUE(PumpUntilReceived(1));
    EXPECT_EQ(received[0].msgId, kConnectFail);
    EXPECT_FALSE(received[0].obj);
}

TEST_F(CSNetworkTest, AnEndPointThatCannotBeUsedFailsAsAnAttemptOfItsOwn) {
    net->Connect("", server.Port());
    ASSERT_TRUE(PumpUntilReceived(1));
    // Given up before the pump: only the attempt after it is heard.
    net->Connect(test::TcpServer::kHost, 70000);
    net->Connect(test::TcpServer::kHost, server.Port());
    const test::TcpPeer peer = server.Accept();
    ASSERT_TRUE(PumpUntilReceived(2));
    RunFrames(5);
    Network::Instance()->Update();
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnectFail, kConnect));
}

TEST_F(CSNetworkTest, CloseEndsTheConnectionWithoutAnEvent) {
    const auto peer = Open();
    net->Close();
    EXPECT_TRUE(peer->AwaitClose());
    EXPECT_FALSE(net->Client());
    RunFrames(5);
    Network::Instance()->Update();
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(CSNetworkTest, AnAbandonedAttemptIsNeverHeardFrom) {
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    net->Connect(test::TcpServer::kHost, server.Port());
    net->Connect(test::TcpServer::kHost, server.Port());
    ASSERT_TRUE(PumpUntilReceived(1));
    // Whether or not the first attempt got as far as the server, only the last one may report.
    std::vector<std::unique_ptr<test::TcpPeer>> peers;
    while (server.HasClient()) peers.emplace_back(new test::TcpPeer(server.Accept()));
    ASSERT_FALSE(peers.empty());
    for (const auto& peer : peers) peer->Send(MoveFrame(static_cast<std::int64_t>(peers.size())));
    ASSERT_TRUE(PumpUntilReceived(2));
    RunFrames(10);
    Network::Instance()->Update();
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kMove));
}

TEST_F(CSNetworkTest, NothingThatAClosedConnectionQueuedIsDelivered) {
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    // Where the first attempt's Connect event and its first frame wait as the second attempt begins.
    struct Case {
        const char* waiting;
        bool withParseThread;
        bool holdLock;
        int parsed;
        int raw;
    };
    const Case cases[] = {
        {"parsed", true, false, 2, 0},
        // The parse thread takes nothing while the lock is held.
        {"unparsed", true, true, 0, 2},
        {"for a parse thread", false, false, 1, 1},
    };
    const int port = server.Port();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        received.clear();
        const auto connect = [this, &c, port] {
            c.withParseThread ? net->Connect(test::TcpServer::kHost, port)
                              : net->ReqConnect(test::TcpServer::kHost, port);
        };
        std::unique_lock held(CSNetwork::Lock(), std::defer_lock);
        if (c.holdLock) held.lock();
        connect();
        test::TcpPeer first = server.Accept();
        ASSERT_TRUE(first.Send(MoveFrame(1)));
        ASSERT_TRUE(AwaitQueued(c.parsed, c.raw));
        connect();
        if (held) held.unlock();
        if (!c.withParseThread) net->InIt();
        test::TcpPeer second = server.Accept();
        ASSERT_TRUE(second.Send(MoveFrame(2)));
        ASSERT_TRUE(PumpUntilReceived(2));
        RunFrames(5);
        Network::Instance()->Update();
        ASSERT_THAT(ReceivedIds(), ElementsAre(kConnect, kMove));
        EXPECT_EQ(MoveIdOf(received[1]), 2);
        net->Close();
        net->CloseThread();
    }
}

// A script's parser runs on the parse thread and may call anything there, the thread's own stop and start included.
TEST_F(CSNetworkTest, AParserMayStopAndStartTheParseThreadItRunsOn) {
    constexpr int kStops = 8;
    constexpr int kRestarts = 9;
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    HotNetInfoMsg::AddMsg(kStops, New<MessageParser>([this]() -> Ref<IMessage> {
                              net->CloseThread();
                              return New<move::ObjectMoveResponse>();
                          }));
    HotNetInfoMsg::AddMsg(kRestarts, New<MessageParser>([this]() -> Ref<IMessage> {
                              net->InIt();
                              net->CloseThread();
                              net->InIt();
                              return New<move::ObjectMoveResponse>();
                          }));
    const auto peer = Open();
    ASSERT_TRUE(peer->Send(ServerFrame(kStops, "") + MoveFrame(1)));
    ASSERT_TRUE(PumpUntilReceived(2));
    // The frame under parse is handed on; the one after it waits for a thread.
    ASSERT_TRUE(AwaitQueued(0, 1));
    EXPECT_FALSE(net->IsAlive());
    EXPECT_EQ(net->distributionCount(), 1);

    net->InIt();
    ASSERT_TRUE(PumpUntilReceived(3));
    ASSERT_TRUE(peer->Send(ServerFrame(kRestarts, "") + MoveFrame(2)));
    ASSERT_TRUE(PumpUntilReceived(5));
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kStops, kMove, kRestarts, kMove));
    EXPECT_TRUE(net->IsAlive());
    // Events still keep their place behind the frames that wait for a parse.
    peer->Close();
    ASSERT_TRUE(PumpUntilReceived(6));
    EXPECT_EQ(received.back().msgId, kDisconnect);
}

TEST_F(CSNetworkTest, AParserThatClosesTheConnectionHearsNothingMoreOfIt) {
    constexpr int kCloses = 8;
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    HotNetInfoMsg::AddMsg(kCloses, New<MessageParser>([this]() -> Ref<IMessage> {
                              net->Close();
                              return New<move::ObjectMoveResponse>();
                          }));
    const auto peer = Open();
    ASSERT_TRUE(peer->Send(MoveFrame(1)));
    ASSERT_TRUE(PumpUntilReceived(2));
    ASSERT_TRUE(peer->Send(ServerFrame(kCloses, "") + MoveFrame(2)));
    ASSERT_TRUE(peer->AwaitClose());
    // The next connection's event queues behind that parse.
    net->Connect(test::TcpServer::kHost, server.Port());
    test::TcpPeer next = server.Accept();
    ASSERT_TRUE(PumpUntilReceived(3));
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kMove, kConnect));
}

/// Holds a script's parser in its parse until released, or until the test ends, however it ends.
class HeldParse {
public:
    HeldParse() : mReleased(mRelease.get_future().share()) {}
    ~HeldParse() { Release(); }

    /// For the parser.
    void Hold() {
        mBegun.set_value();
        mReleased.wait();
    }
    bool AwaitBegun() { return mBegun.get_future().wait_for(test::kPatience) == std::future_status::ready; }
    void Release() {
        if (!std::exchange(mDone, true)) mRelease.set_value();
    }

private:
    std::promise<void> mBegun;
    std::promise<void> mRelease;
    std::shared_future<void> mReleased;
    bool mDone = false;
};

/// Connects, holds a script's parser in its parse of the next frame, asks `ask` meanwhile on another thread and gives
/// it time enough to have gone ahead had it not waited; then the parse runs `inParse` and ends. Gives the server's end.
std::unique_ptr<test::TcpPeer> AskDuringAParse(CSNetworkTest& test, const std::function<void()>& inParse,
                                               const std::function<void()>& ask) {
    constexpr int kHolds = 8;
    // The registry keeps the parser until the test's end.
    const auto held = std::make_shared<HeldParse>();
    HotNetInfoMsg::AddMsg(kHolds, New<MessageParser>([held, inParse]() -> Ref<IMessage> {
                              held->Hold();
                              inParse();
                              return New<move::ObjectMoveResponse>();
                          }));
    auto peer = test.Open();
    EXPECT_TRUE(peer->Send(ServerFrame(kHolds, "")));
    EXPECT_TRUE(held->AwaitBegun());
    auto asked = std::async(std::launch::async, ask);
    asked.wait_for(std::chrono::milliseconds(50));
    held->Release();
    asked.get();
    return peer;
}

// A script's parser finds the connection as it was for the whole of its parse: a close asked meanwhile on another
// thread waits for the parse, where it used to take the connection from under it.
TEST_F(CSNetworkTest, ACloseAskedWhileAParseIsUnderWayWaitsForIt) {
    std::atomic<bool> connectedThroughout = false;
    const auto peer = AskDuringAParse(
        *this, [&] { connectedThroughout = net->IsConnect(); }, [this] { net->Close(); });
    EXPECT_TRUE(connectedThroughout);
    EXPECT_TRUE(peer->AwaitClose());
    // The frame under parse went with its connection.
    RunFrames(3);
    Network::Instance()->Update();
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect));
}

// A switch of line asked on another thread waits for the parse too, and then reads the end point as the parse left it,
// where it read the port while a script's parser was changing it.
TEST_F(CSNetworkTest, ASwitchOfLineAskedWhileAParseIsUnderWayGoesWhereTheParseLeftTheEndPoint) {
    test::TcpServer next;
    const auto peer = AskDuringAParse(
        *this, [&] { net->port(next.Port()); }, [this] { net->SwitchLine(); });
    EXPECT_TRUE(next.HasClient(test::kPatience));
    EXPECT_FALSE(server.HasClient());
    EXPECT_TRUE(peer->AwaitClose());
}

// The last reference to a connection may go in a parse on its own thread.
TEST_F(CSNetworkTest, AConnectionDroppedOnItsOwnParseThreadEnds) {
    constexpr int kDrops = 8;
    net->CloseThread();
    auto other = std::make_shared<Ref<CSNetwork>>(New<CSNetwork>());
    HotNetInfoMsg::AddMsg(kDrops, New<MessageParser>([other]() -> Ref<IMessage> {
                              *other = nullptr;
                              return New<move::ObjectMoveResponse>();
                          }));
    (*other)->Connect(test::TcpServer::kHost, server.Port());
    test::TcpPeer peer = server.Accept();
    ASSERT_TRUE(PumpUntilReceived(1));
    ASSERT_TRUE(peer.Send(ServerFrame(kDrops, "")));
    EXPECT_TRUE(peer.AwaitClose());
    // Its thread has gone with it: events are the pump's again, with no parse to wait for.
    net->Connect(test::TcpServer::kHost, server.Port());
    test::TcpPeer next = server.Accept();
    ASSERT_TRUE(PumpUntilReceived(2));
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kConnect));
}

TEST_F(CSNetworkTest, ReconectionLeavesALiveConnectionAndSwitchLineReplacesIt) {
    const auto peer = Open();
    net->Reconection();
    EXPECT_FALSE(server.HasClient(std::chrono::milliseconds(50)));
    net->SwitchLine();
    test::TcpPeer next = server.Accept();
    EXPECT_TRUE(peer->AwaitClose());
    ASSERT_TRUE(PumpUntilReceived(2));
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kConnect));
}

TEST_F(CSNetworkTest, ReqConnectDeliversEventsButNoMessagesWithoutAParseThread) {
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    net->ReqConnect(test::TcpServer::kHost, server.Port());
    test::TcpPeer accepted = server.Accept();
    test::TcpPeer* peer = &accepted;
    ASSERT_TRUE(peer->Send(MoveFrame(1)));
    ASSERT_TRUE(PumpUntilReceived(1));
    EXPECT_FALSE(net->IsAlive());
    EXPECT_EQ(net->threadState(), 256);
    peer->Close();
    ASSERT_TRUE(PumpUntilReceived(2));
    EXPECT_THAT(ReceivedIds(), ElementsAre(kConnect, kDisconnect));
    EXPECT_EQ(net->distributionCount(), 1);
}

TEST_F(CSNetworkTest, TeardownEmptiesTheQueues) {
    HotNetInfoMsg::AddMsg(kMove, move::ObjectMoveResponse::Parser());
    const auto peer = Open();
    ASSERT_TRUE(peer->Send(MoveFrame(1) + MoveFrame(2)));
    ASSERT_TRUE(AwaitParsed(2));
    net->Close();
    net->CloseThread();
    HotNetInfoMsg::Clear();
    EXPECT_EQ(net->analyticPackageCount(), 0);
    Network::Instance()->Update();
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(CSNetworkTest, GivesTheServersAddress) {
    std::string ip = "none";
    int port = -1;
    net->GetCurClientIpAndPort(ip, port);
    EXPECT_EQ(ip, "none");
    const auto peer = Open();
    net->GetCurClientIpAndPort(ip, port);
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(port, server.Port());
}

}  // namespace
}  // namespace qv

/*
 * Drives the message log over a real TCP connection and checks what the scripts' command function
 * receives and when. The fixture replaces that function with a recorder and the pump's script
 * handler with a list, so the order of logging and delivery can be compared. A test makes the hub,
 * switches the log on, connects a peer, sends frames and pumps until they arrive. Further tests
 * cover a throwing script, a restarted hub, commands outside the table and a failed lookup of the
 * command function.
 */
#include "debug/messagelog/cs_debug.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "base/error.h"
#include "debug/messagelog/log_probe.proto.h"
#include "engine/world/scene_object.h"
#include "network/cs_network.h"
#include "network/ecm2.h"
#include "network/net_info_msg.h"
#include "network/network.h"
#include "support/tcp_peer.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr int kBag = 5;
constexpr int kUnparsed = 9;

// Each shift brings one byte to the bottom and the cast keeps just that byte, so 12 becomes 0, 0,
// 0, 12 whatever the host's byte order.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The length counts the two 4-byte header fields as well as the payload: an empty message says 8,
// and the payload {1, 2} says 10.
std::string Frame(int id, const std::vector<std::uint8_t>& payload) {
    return BigEndian(static_cast<std::uint32_t>(payload.size() + 8)) + BigEndian(static_cast<std::uint32_t>(id)) +
           std::string(payload.begin(), payload.end());
}

// The nested item and its non-ASCII name make the copy test cover more than a flat number.
Ref<logprobe::Bag> MakeBag(int owner) {
    auto bag = New<logprobe::Bag>();
    bag->owner(owner);
    auto item = New<logprobe::Item>();
    item->level(3);
    item->name("屠龙刀");
    bag->items()->Add(item);
    return bag;
}

/// One call of the scripts' "SendCommand", and what the pump had handed to the scripts by then.
struct Command {
    int command;
    Value p1, p2, p3, p4;
    // Equals the index in delivered of the next message to be handed on. A message logged before
    // its handler ran is therefore found at exactly this index.
    std::size_t deliveredBefore;
};

struct CSDebugTest : test::WorldFixture {
    CSDebugTest() {
        // Stands in for the scripts' message handler; messages the pump delivers are kept in order
        // of arrival.
        CSNetwork::mMonitorEvent = [this](const NetInfo& info) { delivered.push_back(info); };
        // This hook is looked up when the command function is bound, not on every command, so
        // replacing it later affects only the next binding.
        CSDebug::findSendCommand = [this] {
            return CSDebug::CommandFunc(
                [this](int command, const Value& p1, const Value& p2, const Value& p3, const Value& p4) -> Value {
                    // The call is recorded before the throw, so the tests can count commands that
                    // failed too.
                    commands.push_back({command, p1, p2, p3, p4, delivered.size()});
                    // Only messages of kBag fail. Other commands, such as a request for the
                    // selection, still get the answer.
                    if (throwing && p1 == Value(kBag)) throw InvalidOperationError("日志脚本出错");
                    return answer;
                });
        };
        // kUnparsed is left without a parser on purpose, to show a message that is logged with no
        // copy.
        HotNetInfoMsg::AddMsg(kBag, logprobe::Bag::Parser());
    }

    // The hooks capture this fixture, so they are cleared while it is still alive. The connection
    // and its thread are stopped before that, so no message arrives for a cleared table.
    void TearDown() override {
        CSDebug_Online::IsOpenMsgDebug(false);
        CSDebug::IsOpenDebug = false;
        net->Close();
        net->CloseThread();
        HotNetInfoMsg::Clear();
        NetInfoMsg::Clear();
        CSNetwork::mMonitorEvent = {};
        CSNetwork::addProtocolLog = {};
        CSDebug::findSendCommand = {};
        WorldFixture::TearDown();
    }

    /// Pumps until the scripts have this many messages of `id`.
    bool PumpUntilDelivered(int id, int count) {
        // The network works on its own thread and in real time, so the wait is bounded by a clock
        // instead of a number of frames.
        const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
        while (DeliveredOf(id) < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            RunFrames(1);
            Network::Instance()->Update();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Counts by id, because frames of several ids travel in one stream and the tests wait for a
    // particular one.
    int DeliveredOf(int id) const {
        return static_cast<int>(
            std::count_if(delivered.begin(), delivered.end(), [id](const NetInfo& info) { return info.msgId == id; }));
    }

    // Keeps just the commands that log a message of this id, so selection requests do not disturb
    // the counts.
    std::vector<Command> CommandsFor(int id) const {
        std::vector<Command> found;
        for (const Command& command : commands) {
            if (command.command == DebugPanelCommand::AddProtocalLog && command.p1 == Value(id)) {
                found.push_back(command);
            }
        }
        return found;
    }

    // Connect has to start first: Accept has nothing to take until a client calls. The caller must
    // hold the returned peer, as its end of the connection lives in it.
    std::unique_ptr<test::TcpPeer> Open() {
        net->Connect(test::TcpServer::kHost, server.Port());
        return std::unique_ptr<test::TcpPeer>(new test::TcpPeer(server.Accept()));
    }

    Ref<CSNetwork> net = CSNetwork::Instance();
    test::TcpServer server;
    std::vector<NetInfo> delivered;
    std::vector<Command> commands;
    bool throwing = false;
    Value answer;
};

TEST_F(CSDebugTest, WithTheLogOnTheScriptsGetAnEqualCopyOfEachMessageBeforeItsHandler) {
    ASSERT_TRUE(CSDebug::InitCallback());
    CSDebug_Online::IsOpenMsgDebug(true);
    const auto peer = Open();
    // The three frames go out in one write, so the receiver must split them by their lengths. The
    // kBag frame comes second and kUnparsed last, which makes waiting for the last one enough for
    // all three.
    ASSERT_TRUE(peer->Send(Frame(0, {}) + Frame(kBag, Encode(*MakeBag(7))) + Frame(kUnparsed, {1, 2})));
    ASSERT_TRUE(PumpUntilDelivered(kUnparsed, 1));

    // A message with id 0 is not passed to the script log.
    EXPECT_TRUE(CommandsFor(0).empty());
    const std::vector<Command> bags = CommandsFor(kBag);
    ASSERT_EQ(bags.size(), 1u);
    const Command& bag = bags.front();
    EXPECT_EQ(bag.p3, Value(true));
    const auto original = bag.p2.As<Ref<logprobe::Bag>>();
    const auto copy = bag.p4.As<Ref<logprobe::Bag>>();
    ASSERT_TRUE(original);
    ASSERT_TRUE(copy);
    // Two different objects with equal encodings: a script may keep or change its copy without
    // touching the message the handler is about to get.
    EXPECT_NE(copy.Get(), original.Get());
    EXPECT_EQ(Encode(*copy), Encode(*original));
    EXPECT_EQ(copy->items()[0]->name(), "屠龙刀");
    // The scripts' handler had not had it yet.
    EXPECT_EQ(delivered[bag.deliveredBefore].msgId, kBag);

    // No parser of the scripts: still logged, with no copy.
    const std::vector<Command> unparsed = CommandsFor(kUnparsed);
    ASSERT_EQ(unparsed.size(), 1u);
    EXPECT_TRUE(unparsed.front().p4.IsNull());
}

TEST_F(CSDebugTest, MessagesStillArriveWhenTheScriptLogThrowsAndAfterARestart) {
    ASSERT_TRUE(CSDebug::InitCallback());
    CSDebug_Online::IsOpenMsgDebug(true);
    // The recorder now throws for each kBag message, which puts an error between the arrival of
    // the message and its handler.
    throwing = true;
    const auto peer = Open();
    ASSERT_TRUE(peer->Send(Frame(kBag, Encode(*MakeBag(1))) + Frame(kBag, Encode(*MakeBag(2)))));
    ASSERT_TRUE(PumpUntilDelivered(kBag, 2));
    EXPECT_EQ(CommandsFor(kBag).size(), 2u);
    // One exception per message is logged, and both messages were still delivered.
    EXPECT_EQ(log.TakeExceptions().size(), 2u);

    // The restart takes the hub and its bound method; the log stays on, and its commands answer nothing.
    engine::EngineObject::DestroyImmediately(engine::SceneObject::Find(CSDebug::kObjectName));
    // A frame has to pass after the destruction before a new hub is made.
    RunFrames(1);
    EXPECT_FALSE(CSDebug::Instance());
    ASSERT_TRUE(CSDebug::InitCallback());
    // The switch is a static that the hub's destruction does not touch, but the command function
    // was bound to the old hub.
    EXPECT_TRUE(CSDebug_Online::IsOpenMsgDebug());
    ASSERT_TRUE(peer->Send(Frame(kBag, Encode(*MakeBag(3)))));
    ASSERT_TRUE(PumpUntilDelivered(kBag, 3));
    // The third message reached its handler without adding a command, so the count stays at the
    // two from before the restart.
    EXPECT_EQ(CommandsFor(kBag).size(), 2u);
    EXPECT_TRUE(CSDebug::SendCommand_Online(DebugPanelCommand::GetSelectedMsg).IsNull());
    EXPECT_TRUE(log.TakeExceptions().empty());
}

TEST_F(CSDebugTest, CommandsOutsideTheTableOrWithoutAHubAnswerNothingAndTheGatedPathNeverCalls) {
    answer = Value("选中的消息");
    EXPECT_TRUE(CSDebug::SendCommand_Online(DebugPanelCommand::GetSelectedMsg).IsNull());
    ASSERT_TRUE(CSDebug::InitCallback());
    // A second call returns the existing hub instead of adding another.
    EXPECT_EQ(CSDebug::InitCallback(), CSDebug::Instance());
    // The log is off in this test, so the command function is bound explicitly; switching the log
    // on would otherwise do it.
    CSDebug::InitCommandFunc();

    EXPECT_EQ(CSDebug::SendCommand_Online(DebugPanelCommand::GetSelectedMsg), Value("选中的消息"));
    // 7 and -1 lie just outside the command table at either end and answer null without reaching
    // the scripts.
    for (const int command : {7, -1}) EXPECT_TRUE(CSDebug::SendCommand_Online(command).IsNull());
    // Even with the debug flag on, the CSDebug forms of these two calls do not reach the command
    // function, unlike the CSDebug_Online ones.
    CSDebug::IsOpenDebug = true;
    CSDebug::AddProtocalLog(kBag, MakeBag(1), true);
    EXPECT_TRUE(CSDebug::SendCommand(DebugPanelCommand::GetSelectedMsg).IsNull());
    // Of everything sent so far, just the one valid online command arrived: not the one before the
    // hub existed, nor those outside the table.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.front().command, DebugPanelCommand::GetSelectedMsg);

    // The log off: the pump's messages go straight on.
    CSDebug_Online::AddProtocalLog(kBag, MakeBag(1), true);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(CSDebugTest, SwitchingTheLogOnWithoutTheScriptClassLogsTheFailureAndKeepsItOn) {
    ASSERT_TRUE(CSDebug::InitCallback());
    // The lookup itself fails here, as when the script class is absent, so no function is ever
    // bound.
    CSDebug::findSendCommand = []() -> CSDebug::CommandFunc { throw KeyNotFoundError("UtilityLog"); };
    CSDebug_Online::IsOpenMsgDebug(true);
    EXPECT_TRUE(CSDebug_Online::IsOpenMsgDebug());
    const std::vector<std::string> errors = log.TakeExceptions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), testing::HasSubstr("UtilityLog"));
    CSDebug_Online::AddProtocalLog(kBag, MakeBag(1), true);
    // With the log on but no function bound, a message is passed over without a second error.
    EXPECT_TRUE(commands.empty());
}

}  // namespace
}  // namespace qv

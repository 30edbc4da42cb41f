// The game's connection as its scripts use it, through the running game: the frame's pump, the scripts' own message
// class, the main scene's heartbeats and a restart.
#include <thread>

#include <gmock/gmock.h>

#include "base/file.h"
#include "engine/assets/built_in_assets.h"
#include "engine/world/scenes.h"
#include "engine/world/time.h"
#include "game/cs_game.h"
#include "game/restart/cs_restart_game_manager.h"
#include "game_bundle.h"
#include "network/cs_network.h"
#include "network/ecm2.h"
#include "network/frames.h"
#include "platform/cs_constant_main.h"
#include "platform/cs_restart_info.h"
#include "platform/desktop_java_bridge.h"
#include "platform/java_bridge.h"
#include "platform/local_voice_service.h"
#include "platform/voice_service.h"
#include "platform/yv_voice_mgr.h"
#include "runtime/script_method.h"
#include "support/script_fixture.h"
#include "support/tcp_peer.h"
#include "support/voice_store.h"

namespace qv {
namespace {

using test::ServerFrame;
using test::VarintField;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int kStep = 7;
constexpr int kAnswer = 8;

/// Field 2 of a message: a text.
std::string TextField(std::string_view text) {
    return std::string(1, static_cast<char>(2 << 3 | 2)) + static_cast<char>(text.size()) + std::string(text);
}

std::string StepFrame(std::int64_t id, std::string_view text = "") {
    return ServerFrame(kStep, VarintField(1, id) + TextField(text));
}

class GameConnectionTest : public test::ScriptFixture {
protected:
    /// The program's own start: the first scene, which makes the domain and starts the scripts.
    GameConnectionTest() {
        runtime::ScriptRuntime::StopDomain();
        world.findScene = engine::BuiltInAssets::FindScene;
        test::PutGameAssembly("connection");
        engine::Scenes::Load("FirstScene");
        EXPECT_TRUE(AwaitInIt());
        reports.clear();
    }

    [[nodiscard]] bool AwaitInIt() {
        return RunUntil([] { return !reports.empty() && reports.back() == "InIt"; }, 600);
    }

    /// The scripts connect, and the server takes the connection.
    std::unique_ptr<test::TcpPeer> Connect(bool reconnectWhenLost = false) {
        runtime::ScriptMethod::FindStatic("HotMain", "Connect", 3)
            .Invoke(std::vector<Value>{Value(std::string(test::TcpServer::kHost)), Value(server.Port()),
                                       Value(reconnectWhenLost)});
        auto peer = std::unique_ptr<test::TcpPeer>(new test::TcpPeer(server.Accept()));
        EXPECT_TRUE(AwaitReports(1));
        EXPECT_EQ(reports.back(), "101 without a message");
        return peer;
    }

    /// Runs frames until the scripts have reported that much in all.
    [[nodiscard]] bool AwaitReports(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
        while (reports.size() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            RunFrames();
        }
        return true;
    }

    /// Waits, running no frame, until the parse thread has read that many messages.
    [[nodiscard]] static bool AwaitParsed(int count) {
        const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
        while (CSNetwork::Instance()->analyticPackageCount() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    test::TcpServer server;
};

/// The game with the Java side and the voice service that the desktop has, which the game takes when it starts.
class GameChannelTest : public GameConnectionTest {
protected:
    void TearDown() override {
        GameConnectionTest::TearDown();
        CSRestartInfo::Instance()->Clear();
    }

    /// Lets the Java side answer what was posted, and its answers arrive.
    void Answer() {
        bridge->Drain();
        RunFrames(2);
    }

    static void Run(std::string_view method) { runtime::ScriptMethod::FindStatic("HotMain", method, 0).Invoke({}); }

    /// A message in the voice service's store, with its id.
    std::string Stored(const std::string& content) { return test::StoreVoiceMessage(*voice, home.Path(), content); }

    const Ref<DesktopJavaBridge> bridge = As<DesktopJavaBridge>(JavaBridge::Current());
    const Ref<LocalVoiceService> voice = As<LocalVoiceService>(VoiceService::Current());
};

TEST_F(GameConnectionTest, SplitFramesReachTheScriptsOwnMessageClassInOrderAtMost200AFrame) {
    const auto peer = Connect();
    reports.clear();
    std::string stream = ServerFrame(0, "") + ServerFrame(kStep, "\x08") + ServerFrame(9, "unknown");
    std::vector<std::string> expected{"9 without a message"};
    for (int i = 1; i <= 250; ++i) {
        stream += StepFrame(i, i == 250 ? "last" : "走");
        expected.push_back("step " + std::to_string(i) + (i == 250 ? " last" : " 走"));
    }
    for (std::size_t at = 0; at < stream.size(); at += 2) ASSERT_TRUE(peer->Send(stream.substr(at, 2)));
    ASSERT_TRUE(AwaitParsed(251));

    RunFrames();
    EXPECT_EQ(reports.size(), 200u);
    RunFrames();
    EXPECT_THAT(reports, ElementsAreArray(expected));

    // Step 251 and "收到", as the server's own encoding has them.
    const std::string answer = VarintField(1, 251) + TextField("收到");
    EXPECT_EQ(peer->Receive(8 + answer.size()), ServerFrame(kAnswer, answer));
}

TEST_F(GameConnectionTest, TheScriptsConnectAgainFromTheirHandlerWhenTheServerDropsMidFrame) {
    {
        const auto first = Connect(true);
        const std::string frame = StepFrame(2);
        ASSERT_TRUE(first->Send(StepFrame(1) + frame.substr(0, frame.size() / 2)));
    }
    ASSERT_TRUE(AwaitReports(3));
    test::TcpPeer second = server.Accept();
    ASSERT_TRUE(second.Send(StepFrame(3)));
    ASSERT_TRUE(AwaitReports(5));
    RunFrames(10);
    EXPECT_THAT(reports, ElementsAre("101 without a message", "step 1 ", "102 without a message",
                                     "101 without a message", "step 3 "));
    EXPECT_FALSE(server.HasClient());
}

TEST_F(GameConnectionTest, ARestartUnderTrafficNeitherHangsNorDeliversAnOldMessage) {
    const auto peer = Connect();
    std::jthread sender([&peer] {
        for (int i = 1; i < 100000 && peer->Send(StepFrame(i)); ++i) {
        }
    });
    ASSERT_TRUE(AwaitReports(50));
    MakeObject("Restarter")->AttachComponent<CSRestartGameManager>();
    ASSERT_TRUE(AwaitInIt()) << testing::PrintToString(reports);
    sender.join();
    EXPECT_FALSE(CSNetwork::Instance()->IsConnect());

    reports.clear();
    const auto next = Connect();
    ASSERT_TRUE(next->Send(StepFrame(-1)));
    ASSERT_TRUE(AwaitReports(2));
    RunFrames(5);
    EXPECT_THAT(reports, ElementsAre("101 without a message", "step -1 "));
}

TEST_F(GameConnectionTest, HeartbeatsGoOnlyInTheMainSceneEvery15SecondsAndTheirReplyMovesTheServersClock) {
    world.Step(0.5);
    const auto peer = Connect();
    RunFor(20);
    runtime::ScriptMethod::FindStatic("HotMain", "EnterMainScene", 0).Invoke({});
    const auto beatAt = [](double time) {
        return ServerFrame(static_cast<int>(ECM2::ReqHeartbeatMessage),
                           VarintField(2, static_cast<std::int64_t>(time)));
    };
    // Nothing went in the 20 s before the main scene: the first beat is the first frame on the wire, and any beat
    // between those expected would stand in the way of the next.
    RunFrames();
    const double first = engine::Time::RealNow();
    RunFor(30);
    const std::string beats = beatAt(first) + beatAt(first + 15) + beatAt(first + 30);
    EXPECT_EQ(peer->Receive(beats.size()), beats);

    // 2023-11-14 22:13:20 UTC, which the server's wall clock, at UTC+8, reads as the next morning.
    constexpr std::int64_t kServerMs = 1'700'000'000'000;
    reports.clear();
    ASSERT_TRUE(peer->Send(
        ServerFrame(static_cast<int>(ECM2::ResHeartbeatMessage), VarintField(1, kServerMs) + VarintField(2, 1))));
    ASSERT_TRUE(AwaitReports(1));
    EXPECT_THAT(reports, ElementsAre("server clock 2023-11-15 06:13"));
}

TEST_F(GameChannelTest, TheLoginReachesTheChannelItsAnswerTheScriptsAndTheRecordOutlivesARestartUntilTheLogout) {
    ASSERT_TRUE(bridge && voice);
    // The desktop's channel answers "login" alone with a guest.
    Run("Login");
    Answer();
    EXPECT_THAT(reports, ElementsAre(testing::MatchesRegex("logged in .*guest1 kept True")));

    MakeObject("Restarter")->AttachComponent<CSRestartGameManager>();
    ASSERT_TRUE(AwaitInIt());
    reports.clear();
    Run("Logout");
    Answer();
    EXPECT_THAT(reports, ElementsAre(testing::MatchesRegex("still logged in .*guest1"), "logged out True"));
}

TEST_F(GameChannelTest, ThreeQueuedVoiceMessagesPlayInOrder) {
    ASSERT_TRUE(bridge && voice);
    Run("StartVoice");
    EXPECT_THAT(reports, ElementsAre("voice True"));
    const std::vector<std::string> ids{Stored("first"), Stored("second"), Stored("third")};
    const std::size_t before = voice->Played().size();
    runtime::ScriptMethod::FindStatic("HotMain", "PlayVoices", 3)
        .Invoke(std::vector<Value>{Value(ids[0]), Value(ids[1]), Value(ids[2])});
    ASSERT_TRUE(
        RunUntil([&] { return voice->Played().size() == before + 3 && !YvVoiceMgr::Instance()->isAutoPlayingAudio; }));
    std::vector<std::string> heard;
    for (std::size_t i = before; i < before + 3; ++i) heard.push_back(ReadFile(voice->Played()[i]));
    EXPECT_THAT(heard, ElementsAre("first", "second", "third"));
}

}  // namespace
}  // namespace qv

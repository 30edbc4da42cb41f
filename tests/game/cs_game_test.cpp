/*
 * Runs the game's root object from start-up to teardown and restart, with real script bundles
 * written to the persistent folder. Attaching the start-up component to a scene that has the two
 * expected objects leads to `CSGame`, which loads the bundle, starts the scripts and then drives
 * them each frame. Scripts answer through `reports`, while failures are read from the log, and
 * taking the logged exceptions also empties them for the next check. `CSGame::Sington`,
 * `startFailed` and the timers are shared by the whole process, so tests destroy the game and
 * restore the step length before starting another.
 */
#include "game/cs_game.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "avatar/control/controller_kinds.h"
#include "avatar/control/controller_manager.h"
#include "base/file.h"
#include "base/md5.h"
#include "base/message/message.h"
#include "base/scope_exit.h"
#include "core/events/hot_hanlder_manager.h"
#include "core/settings.h"
#include "core/timers/cs_timer.h"
#include "core/timers/timer.h"
#include "engine/assets/built_in_assets.h"
#include "engine/device/system_info.h"
#include "engine/render/screen.h"
#include "engine/world/application.h"
#include "engine/world/scenes.h"
#include "game/cs_game_manager.h"
#include "game/cs_game_state.h"
#include "game/cs_start_load_assembly.h"
#include "game/restart/cs_restart_game_manager.h"
#include "game_bundle.h"
#include "network/network.h"
#include "platform/android_sdk_callback.h"
#include "platform/cs_constant_main.h"
#include "platform/cs_restart_info.h"
#include "platform/ui_screen_constant.h"
#include "resources/update/resource_lists.proto.h"
#include "support/bundle_writer.h"
#include "support/script_fixture.h"

namespace qv {
namespace {

using engine::SceneObject;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SANITIZED
#endif
#endif

#ifdef QV_SANITIZED
// The sanitizers keep freed memory aside for a while, so the process's size says nothing, and each run is slow.
constexpr int kRestarts = 20;
#else
// Either value must stay above 11, because the restart test takes its memory baseline in run 11.
constexpr int kRestarts = 100;
#endif

// `startFailed` is static, so it is cleared on both sides of a test: an earlier failure must not
// reach this one, nor this one's failure the next.
class CSGameTest : public test::ScriptFixture {
protected:
    CSGameTest() { CSGame::startFailed = false; }
    ~CSGameTest() override { CSGame::startFailed = false; }

    /// The first scene's objects and its start-up component, which attaches the rest.
    void StartUp() {
        // Both objects must exist before the component is attached, since it looks for them during
        // the attachment itself and attaches nothing if one is missing.
        firstState = MakeObject("FirstState");
        gameState = MakeObject("GameState");
        MakeObject("StartUp")->AttachComponent<CSStartLoadAssembly>();
    }

    /// The start-up bundle with the assembly of that test folder.
    static void PutAssembly(std::string_view folder = "game") { test::PutGameAssembly(folder); }

    /// A `CSGame` without scripts, whose start-up has found no bundle.
    Ref<CSGame> GameWithoutScripts() {
        // The frame lets start-up run into the missing bundle before the test goes on, so a test's
        // own callbacks are added to a game that is already running.
        auto game = MakeObject("GameState")->AttachComponent<CSGame>();
        RunFrames();
        return game;
    }

    Ref<SceneObject> firstState;
    Ref<SceneObject> gameState;
};

TEST_F(CSGameTest, StartsTheScriptsFromTheBundleAndTearsDownPastAFailingOnDestroy) {
    PutAssembly();
    StartUp();
    ASSERT_TRUE(RunUntil([] { return !reports.empty(); }, 30));
    EXPECT_THAT(reports, ElementsAre("InIt True"));
    const Ref<CSGame> game = CSGame::Sington;
    ASSERT_TRUE(game);
    EXPECT_TRUE(firstState->FindComponent<CSFirstState>());
    EXPECT_FALSE(game->CurrentState()) << "The first state came before CSGame.";
    EXPECT_FLOAT_EQ(CSConstantMain::PixelRatio, 2.0f / 640);

    int raised = 0;
    // This handler and the root below are markers for how far the teardown gets. The script's
    // `OnDestroy` throws, and only if the steps after it still run is the handler gone, leaving
    // the count at 0, and the root empty.
    HotHanlderManager::Instance()->AddEvent(HEvent::H_UI_Close, [&](int, const Value&) { ++raised; });
    CSConstantMain::root = MakeObject("root")->GetTransform();
    engine::Destroy(gameState);
    RunFrames();

    EXPECT_THAT(reports, ElementsAre("InIt True", "OnDestroy"));
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("The game's teardown fails.")));
    // What comes after the scripts' teardown still ran, to its last step.
    HotHanlderManager::Instance()->SendEvent(HEvent::H_UI_Close);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(CSConstantMain::root);
    EXPECT_FALSE(CSGame::Sington);
}

TEST_F(CSGameTest, TheScriptsRunOnlyWithTheDigestThatTheStoredListNames) {
    PutAssembly();
    const std::string bundle = engine::Application::PersistentFolder() + "/Android/ui/uiclientloadpanel";
    // The wrong digest comes first and must keep the scripts from starting; the second pass names
    // the digest of the bundle as it lies on disk. The log is not emptied between passes, so a
    // count of 1 in both means that the second pass added no such line.
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed);
        const auto row = New<TABLE::RESOURCELIST>();
        row->name("Android/ui/uiclientloadpanel");
        row->md5(listed ? Md5::Of(AsBytes(ReadFile(bundle))) : Md5::Of(AsBytes("another bundle")));
        const auto list = New<TABLE::RESOURCELISTARRAY>();
        list->rows()->Add(row);
        const std::vector<std::uint8_t> bytes = Encode(*list);
        ReplaceFile(engine::Application::PersistentFolder() + "/ResourceList.bytes", AsText(bytes));

        StartUp();
        RunFrames(10);
        // Only the unlisted digest says why.
        EXPECT_EQ(log.Count("but the resource list names"), 1);
        EXPECT_EQ(log.Count("needs a new appVersionName in its settings.json; or start with a new home folder"), 1);
        EXPECT_EQ(reports.size(), listed ? 1U : 0U);
        EXPECT_EQ(CSGame::startFailed, !listed);
        // Destroyed at once and not at the end of a frame, so that the next pass can make objects
        // of the same names without finding the old ones.
        engine::DestroyImmediately(gameState);
        engine::DestroyImmediately(firstState);
        engine::DestroyImmediately(SceneObject::Find("StartUp"));
        RunFrames();
    }
    // One teardown error for two passes: only the pass with the matching digest had scripts to
    // tear down.
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("The game's teardown fails.")));
}

TEST_F(CSGameTest, WithoutGameStateNothingIsAttached) {
    firstState = MakeObject("FirstState");
    MakeObject("StartUp")->AttachComponent<CSStartLoadAssembly>();
    // No frame has run yet, so the line was written while the component was being attached.
    EXPECT_TRUE(log.Contains("FirstStateObj  == null ?  False    GameStateObj  == null ?  True"));
    EXPECT_FALSE(firstState->FindComponent<CSFirstState>());
    EXPECT_FALSE(CSGame::Sington);
}

TEST_F(CSGameTest, WithoutABundleTheScriptsDoNotStartAndTheFramesGoOn) {
    // Without the debug flag the platform log is off from the first frame on, and the failure is written all the same.
    const ScopeExit restore([] { Settings::Current().debugLog = true; });
    Settings::Current().debugLog = false;
    StartUp();
    RunFrames(10);
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_TRUE(log.Contains("启动版本不存在"));
    EXPECT_TRUE(log.Contains("UIHotResPanel.bytes gave no bytes"));
    EXPECT_FALSE(CSGameManager::Instance());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(CSGame::startFailed);
}

TEST_F(CSGameTest, ATruncatedBundleOrBytesThatAreNoAssemblyGiveAClearLineAndTheFramesGoOn) {
    const std::string bundle = engine::Application::PersistentFolder() + "/Android/ui/uiclientloadpanel";
    struct Case {
        const char* name;
        void (*put)(const std::string& bundle);
        const char* line;
        std::size_t errors;  // Raised, and logged with their stacks.
    };
    // Each case gets one stage further than the one before. Half a bundle yields no bytes at all;
    // a whole bundle with plain text yields bytes that fail to load, which raises the one error; a
    // proper assembly loads but has its entry class inside a namespace. A case must log its own
    // line exactly once.
    const Case cases[] = {
        {"truncated",
         [](const std::string& path) {
             PutAssembly();
             const std::string whole = ReadFile(path);
             ReplaceFile(path, whole.substr(0, whole.size() / 2));
         },
         "UIHotResPanel.bytes gave no bytes", 0},
        {"no assembly",
         [](const std::string& path) {
             test::WriteBundle(path, {{"UIHotResPanel.bytes", "no assembly at all"}}, 50);
         },
         "the scripts of UIHotResPanel.bytes did not start", 1},
        {"entry class in a namespace", [](const std::string&) { PutAssembly("namespaced"); },
         "they have no class HotMain outside every namespace (it has Game.HotMain)", 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The case before left this set, and the check below would then pass without a new
        // failure.
        CSGame::startFailed = false;
        each.put(bundle);
        StartUp();
        RunFrames(10);
        EXPECT_EQ(log.Count(each.line), 1);
        EXPECT_EQ(log.TakeExceptions().size(), each.errors);
        EXPECT_TRUE(CSGame::startFailed);
        const Ref<CSGame> game = CSGame::Sington;
        ASSERT_TRUE(game);
        int calls = 0;
        // A frame of 1.5 seconds makes one second due, so exactly one call shows that the game
        // still gets through its frame after the failed start.
        game->PerSecondCallBack([&] { ++calls; });
        world.Step(1.5);
        RunFrames();
        EXPECT_EQ(calls, 1) << "The frames go on.";
        // The long step would otherwise stay in force for the next case.
        world.Step(kStep);
        engine::DestroyImmediately(gameState);
        engine::DestroyImmediately(firstState);
        engine::DestroyImmediately(SceneObject::Find("StartUp"));
        RunFrames();
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(CSGameTest, AnInItThatFailsIsLoggedWithTheScriptsStackAndTheScriptsStillUpdate) {
    PutAssembly("failing");
    CSGame::startFailed = true;  // As an earlier start left it: this one starts the scripts.
    StartUp();
    RunFrames(10);
    EXPECT_EQ(log.Count("HotMain.InIt of UIHotResPanel.bytes raised an error and ended part way; the scripts stay "
                        "loaded and their HotMain.Update runs every frame: "),
              1);
    EXPECT_FALSE(log.Contains("did not start"));
    // An error inside `InIt` does not count as a failed start: the flag set above is cleared,
    // because the scripts were loaded and stay so.
    EXPECT_FALSE(CSGame::startFailed);
    std::vector<std::string> stacks;
    // Message and stack are joined because the checks below look for the script's text and its
    // method name in one string. Taking the entries also empties the log, so the counts on it had
    // to come first.
    for (const engine::LogEntry& entry : log.Take()) {
        if (entry.type == engine::LogType::Exception) stacks.push_back(entry.message + "\n" + entry.stack);
    }
    ASSERT_EQ(stacks.size(), 1U);
    EXPECT_THAT(stacks[0], HasSubstr("The game cannot begin."));
    EXPECT_THAT(stacks[0], HasSubstr("at HotMain.InIt"));
    EXPECT_THAT(reports, ElementsAre("Update all the same"));
}

TEST_F(CSGameTest, TeardownEndsEveryAvatarControllerSoThatTheNextRunCanRegisterItsIds) {
    const Ref<CSGame> game = GameWithoutScripts();
    const auto monster = New<MonsterController>();
    int told = 0;
    // Counts calls during teardown. The callback has to be dropped without being called, so the
    // count is still 0 at the end.
    monster->onMoving = [&](bool) { ++told; };
    ControllerManager::AddController(7, monster);
    engine::Destroy(game->Owner());
    RunFrames();

    EXPECT_EQ(ControllerManager::Count(), 0);
    EXPECT_TRUE(monster->isServerDead());
    EXPECT_FALSE(monster->onMoving);
    const auto next = New<MonsterController>();
    // Id 7 is free again only because the teardown emptied the registry, which is static and
    // outlives the game object.
    ControllerManager::AddController(7, next);
    EXPECT_EQ(ControllerManager::Find(7), next);
    // Leaves the registry empty for the tests that follow.
    ControllerManager::Clear();
    EXPECT_EQ(told, 0);
}

TEST_F(CSGameTest, OnceStartedTheChannelsScreenChangeMovesTheNotchSide) {
    GameWithoutScripts();
    UIScreenConstant::SpecialAdaptRadio = 0.9f;
    // The notch takes its share from one side only. With "1" the left side is whole and the right
    // is cut to 0.9, and "0" moves the cut to the left.
    AndroidSDKCallback::Instance()->ScreenChange("1");
    EXPECT_EQ(UIScreenConstant::SpecialAdaptRadioLeft(), 1);
    EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadioRight(), 0.9f);
    AndroidSDKCallback::Instance()->ScreenChange("0");
    EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadioLeft(), 0.9f);
    // Static, so the full width is put back for later tests.
    UIScreenConstant::SpecialAdaptRadio = 1;
}

TEST_F(CSGameTest, PaysOutOneSecondAFrameAtMost) {
    struct Case {
        std::vector<double> frames;
        std::vector<int> calls;
    };
    // What is not paid out carries over. Frames of 0.6 add up to 0.6, then 1.2, which pays one and
    // leaves 0.2, then 0.8, then 1.4, which pays again. A frame of 3.5 pays one and leaves 2.5;
    // the short frames after it pay one each at 2.51 and 1.52, and at 0.53 nothing is due.
    for (const Case& each : {Case{{0.6, 0.6, 0.6, 0.6}, {0, 1, 0, 1}}, Case{{3.5, 0.01, 0.01, 0.01}, {1, 1, 1, 0}}}) {
        const Ref<CSGame> game = GameWithoutScripts();
        int calls = 0;
        game->PerSecondCallBack([&] { ++calls; });
        std::vector<int> seen;
        for (const double length : each.frames) {
            world.Step(length);
            // The calls are counted per frame, because a total alone would not show two seconds
            // paid in one frame.
            const int before = calls;
            RunFrames();
            seen.push_back(calls - before);
        }
        EXPECT_EQ(seen, each.calls);
        engine::DestroyImmediately(game->Owner());
        world.Step(kStep);
    }
}

TEST_F(CSGameTest, AScriptIsToldOfTheSecondsOfALongFrameOneAFrame) {
    PutAssembly("seconds");
    StartUp();
    ASSERT_TRUE(RunUntil([] { return !reports.empty(); }, 30));
    world.Step(3.5);
    RunFrames();
    world.Step(0.01);
    RunFrames(3);
    // An assertion and not an expectation, since the lines below index into the list and would
    // read past its end.
    ASSERT_EQ(reports.size(), 4U) << testing::PrintToString(reports);
    // Frames counted by the scripts' "Update", which runs before the second is paid out.
    const int first = std::stoi(reports[1].substr(reports[1].rfind(' ')));
    EXPECT_THAT(reports, ElementsAre("InIt", fmt::format("a second in frame {}", first),
                                     fmt::format("a second in frame {}", first + 1),
                                     fmt::format("a second in frame {}", first + 2)));
}

TEST_F(CSGameTest, AFrameMovesTheAvatarsThenTicksBothTimersThenRunsTheScriptsAndLastPaysTheSecond) {
    PutAssembly("order");
    StartUp();
    ASSERT_TRUE(RunUntil([] { return !reports.empty(); }, 30));
    const Action controllers = Network::updateControllers;
    Network::updateControllers = [] { reports.push_back("avatars"); };
    // With a delay of 0 both timers are due in the next frame, the same one in which the step of 1
    // second makes the second due. That brings all five steps into a single frame, where their
    // order can be compared.
    CSTimer::Instance()->Invoke(0, [] { reports.push_back("real-time timer"); });
    Timer::Instance()->Invoke(0, [](const Ref<Schedule>&) { reports.push_back("schedule"); });
    CSGame::Sington->PerSecondCallBack([] { reports.push_back("second"); });
    // Drops what start-up reported, so that the list holds this one frame only.
    reports.clear();
    world.Step(1);
    RunFrames();
    Network::updateControllers = controllers;
    EXPECT_THAT(reports, ElementsAre("avatars", "real-time timer", "schedule", "Update", "second"));
}

TEST_F(CSGameTest, AFailingStepOfTheFrameLeavesTheOthersRunning) {
    const Ref<CSGame> game = GameWithoutScripts();
    int calls = 0;
    game->PerSecondCallBack([&] { ++calls; });
    // The timers tick before the second is paid out, so the call counted below comes from a step
    // that follows the failing one.
    CSTimer::Instance()->Invoke(0, [] { throw InvalidOperationError("a timer that fails"); });
    world.Step(1.5);
    RunFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("a timer that fails")));
    engine::DestroyImmediately(game->Owner());
    world.Step(kStep);
}

TEST_F(CSGameTest, DelaysByFramesAndRunsAtOnceForNone) {
    const Ref<CSGame> game = GameWithoutScripts();
    std::vector<int> ran;
    game->DelayRunNextFewFrame([&] { ran.push_back(-1); }, -1);
    game->DelayRunNextFewFrame([&] { ran.push_back(0); }, 0);
    // No frame has run yet: a delay of zero or less runs the action inside the call itself. A
    // delay of 2 is still waiting after one frame and runs in the second.
    EXPECT_THAT(ran, ElementsAre(-1, 0));
    game->DelayRunNextFewFrame([&] { ran.push_back(2); }, 2);
    RunFrames();
    EXPECT_THAT(ran, ElementsAre(-1, 0));
    RunFrames();
    EXPECT_THAT(ran, ElementsAre(-1, 0, 2));
}

TEST_F(CSGameTest, TheLoginStateOpensWhatTheFlowHasReached) {
    struct Case {
        bool toRoleList;
        bool firstTo;
        HEvent opened;
    };
    // The role list wins even when `IsFirstTo` is set as well. With neither flag the login opens,
    // and with `IsFirstTo` alone the download panel does.
    for (const Case& each :
         {Case{true, true, HEvent::Hot_Open_UILoginRolePanel}, Case{false, false, HEvent::Hot_Open_UILogin},
          Case{false, true, HEvent::Hot_Open_UIDownloading}}) {
        const Ref<CSGame> game = GameWithoutScripts();
        game->IsToRoleListPanel = each.toRoleList;
        game->IsFirstTo = each.firstTo;
        std::vector<int> opened;
        // Handlers go on all three events, so that a wrong panel or a second one would show up in
        // the list too.
        for (const HEvent e :
             {HEvent::Hot_Open_UILoginRolePanel, HEvent::Hot_Open_UILogin, HEvent::Hot_Open_UIDownloading}) {
            HotHanlderManager::Instance()->AddEvent(e, [&](int id, const Value&) { opened.push_back(id); });
        }
        // White beforehand, so that the black found below can only come from the new state.
        engine::Screen::Clear(engine::Color::White());
        const auto state = MakeObject("LoginState")->AttachComponent<CSLoginState>();
        // The state registers itself while being attached; its panel event is sent only in the
        // frame that follows.
        EXPECT_EQ(game->CurrentState(), state);
        EXPECT_EQ(engine::Screen::Backdrop(), engine::Color::Black()) << "A new state clears the screen.";
        RunFrames();
        EXPECT_THAT(opened, ElementsAre(static_cast<int>(each.opened)));
        EXPECT_FALSE(game->IsToRoleListPanel);
        const bool checked = each.opened == HEvent::Hot_Open_UIDownloading;
        EXPECT_EQ(game->IsFirstTo, each.firstTo && !checked) << "Only the update check clears it.";
        EXPECT_EQ(game->IsFirstShowUI, checked);
        // The handlers refer to `opened`, which ends with this pass of the loop.
        HotHanlderManager::Instance()->Clear();
        engine::DestroyImmediately(state->Owner());
        engine::DestroyImmediately(game->Owner());
    }
}

TEST_F(CSGameTest, ARestartStopsTheDomainBetweenFramesAndStartsTheScriptsInANewOne) {
    // Start-up makes the domain of its own, as in the program.
    runtime::ScriptRuntime::StopDomain();
    world.findScene = engine::BuiltInAssets::FindScene;
    PutAssembly();
    engine::Scenes::Load("FirstScene");
    ASSERT_TRUE(RunUntil([] { return !reports.empty(); }, 30));
    // Compared after the restart to show that the scripts run in a new domain and not in the old
    // one started again.
    const int generation = runtime::ScriptRuntime::Generation();

    MakeObject("Restarter")->AttachComponent<CSRestartGameManager>();
    // Three reports make one full round: the first start, its teardown and the second start. The
    // teardown's error is logged on the way and must not stop the restart.
    ASSERT_TRUE(RunUntil([] { return reports.size() == 3; }, 300)) << testing::PrintToString(reports);
    EXPECT_THAT(reports, ElementsAre("InIt True", "OnDestroy", "InIt True"));
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("The game's teardown fails.")));
    EXPECT_GT(runtime::ScriptRuntime::Generation(), generation);
    EXPECT_TRUE(runtime::ScriptRuntime::IsRunning());
    ASSERT_TRUE(CSGame::Sington);

    // The domain goes at the end of the frame that destroyed the root.
    engine::Destroy(CSGame::Sington->Owner());
    RunFrames();
    EXPECT_FALSE(runtime::ScriptRuntime::IsRunning());
    // The errors taken above are gone from the log, so this one belongs to the second teardown.
    EXPECT_EQ(log.TakeExceptions().size(), 1U);
}

TEST_F(CSGameTest, RestartAfterRestartRunsFreshScriptsInFlatMemoryUntilAChangedBundleRunsTheNewOne) {
    runtime::ScriptRuntime::StopDomain();
    world.findScene = engine::BuiltInAssets::FindScene;
    PutAssembly("restarts");
    // The restart info is a singleton, so it is emptied to keep anything an earlier test left in
    // it out of the first run.
    CSRestartInfo::Instance()->Clear();
    engine::Scenes::Load("FirstScene");

    std::vector<std::string> expected;
    std::int64_t settled = 0;
    for (int run = 1; run <= kRestarts; ++run) {
        // Each run adds a start and a teardown, so the list has 2 * run - 1 entries when a run has
        // started: 1, 3, 5 and so on. The flag is False only in the first run.
        expected.push_back(fmt::format("InIt 1 {}", run > 1 ? "True" : "False"));
        ASSERT_TRUE(RunUntil([&] { return reports.size() == expected.size(); }, 600)) << "run " << run;
        // Run 11 begins after ten restarts, by which time caches and pools have had a chance to
        // fill; measuring from the first run would count that growth as a leak.
        if (run == 11) settled = engine::SystemInfo::processResidentBytes();
        // Replaced while the last run still uses the old scripts, so the new ones can first appear
        // after the restart requested next.
        if (run == kRestarts) PutAssembly("changed");
        MakeObject("Restarter")->AttachComponent<CSRestartGameManager>();
        expected.push_back("OnDestroy 1");
    }
    expected.push_back("changed InIt");
    ASSERT_TRUE(RunUntil([&] { return reports.size() == expected.size(); }, 600));
    const std::int64_t last = engine::SystemInfo::processResidentBytes();
    // The timers that the last runs left come due; their scripts are gone.
    RunFor(4);
    EXPECT_THAT(reports, ElementsAreArray(expected));
    RecordProperty("ResidentAfterTenRestarts", std::to_string(settled));
    RecordProperty("ResidentAtTheEnd", std::to_string(last));
#ifndef QV_SANITIZED
    // Allows 5 percent over the baseline: with 200 MB after ten restarts, up to 210 MB would pass.
    EXPECT_LE(static_cast<double>(last), 1.05 * static_cast<double>(settled))
        << "from " << settled << " bytes after ten restarts to " << last;
#endif
}

TEST_F(CSGameTest, NullsBadNumbersDestroyedObjectsAndEndlessRecursionFromAScriptGiveItExceptionsOrAreIgnored) {
    // The script makes the calls one after another and reports a line for each, so a complete list
    // also means that none of them ended the process or the script.
    RunStatic(Load("game/Careless"), "Careless", "Run");
    // An outcome is an exception the script could catch, a harmless value, or no effect. For
    // `ReadInt`, null and a negative index raise, while an index with fewer than four bytes left
    // gives 0. The endless recursion too must arrive as an exception.
    EXPECT_THAT(reports, ElementsAreArray({
                             "ReadInt of null: ArgumentNullException",
                             "ReadInt before the start: IndexOutOfRangeException",
                             "ReadInt of the last three bytes: 0",
                             "ReadInt far past the end: 0",
                             "a line of negative steps: null",
                             "a point in no polygon: ArgumentNullException",
                             "the table size of the least int: 1",
                             "bytes below zero: 0 B",
                             "the digest of no file: ",
                             "a format short of arguments: FormatException",
                             "a colour of no kind: 1 1 1 1",
                             "no schedule set: ArgumentNullException",
                             "no schedule removed: removed",
                             "an unknown timer removed: removed",
                             "an unknown notification: sent",
                             // A handle made for a kind that does not exist has no dispatcher to register on.
                             "an unknown dispatcher: NullReferenceException",
                             "a notification that raises itself: StackOverflowException",
                             "no pool item: returned",
                             "a spare of another class: InvalidCastException",
                             "a clone of destroyed objects: null",
                             "work for a destroyed queue: queued",
                         }));
}

}  // namespace
}  // namespace qv

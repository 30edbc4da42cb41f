/*
 * Exercises a restart made inside the game, by attaching CSRestartGameManager to an object, and
 * the start panel's repair, which ends by asking the Java side to start the application again. The
 * fixture points the static interfaces at this test's world, loads the built-in first scene and
 * takes down the panel that start-up showed. The tests then hold references across the teardown: a
 * reference turns false once its object is destroyed, and comparing it with a later lookup tells a
 * new instance from the old one.
 */
#include <string>

#include <gmock/gmock.h>

#include "base/file.h"
#include "core/fps.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "core/timers/routine_manager.h"
#include "engine/assets/built_in_assets.h"
#include "engine/world/application.h"
#include "engine/world/scenes.h"
#include "engine/world/time.h"
#include "game/cs_game.h"
#include "game/cs_game_manager.h"
#include "game/restart/cs_restart_game_manager.h"
#include "game/restart/cs_start_panel_mgr.h"
#include "platform/cs_restart_info.h"
#include "platform/java_bridge.h"
#include "platform/qu_dao_interface.h"
#include "resources/update/operation.h"
#include "resources/update/versions.h"
#include "support/game_fixture.h"
#include "widgets/label.h"

namespace qv {
namespace {

using engine::SceneObject;

/// Notes, as it goes, whether "GameManager" was still there.
class TeardownProbe final : public engine::Component {
public:
    // Starts true, so a probe whose object is never destroyed fails the test's check instead of
    // passing by default.
    bool sawManagers = true;

private:
    // Looks at the moment of teardown itself, because a lookup after the frame could not tell
    // which of the two objects went first.
    void OnDestroyed() override { sawManagers = static_cast<bool>(SceneObject::Find("GameManager")); }
};

/// The Java side, which counts the channel's requests to restart the game and checks each with `onRestart`.
class RestartCounter final : public JavaBridge {
public:
    int restarts = 0;
    // Runs inside Post, after the count is raised, so a check placed here sees the folders as they
    // are at the moment of the request.
    Action onRestart;

    /// Only the application data, which the repair needs for the folders it clears.
    Value Call(const std::string& method, std::span<const Value> /*arguments*/) override {
        if (method == "getAppData") return R"({"packageName":"qv.test","appVersionName":"1.0.0.0"})";
        return {};
    }
    void Post(const std::string& method, std::vector<Value> /*arguments*/) override {
        if (method != "restartGame") return;
        ++restarts;
        onRestart.InvokeIfSet();
    }
    std::vector<JavaMessage> TakeMessages() override { return {}; }
};

/// The first scene, as start-up finds it.
class Restart : public test::WorldFixture {
protected:
    Restart() : counter(New<RestartCounter>()) {
        // The channel interface keeps the bridge it was made on: start-up makes it anew on this one.
        JavaBridge::Current(counter);
        QuDaoInterface::Forget();
        // The folders are kept once known, as they stay for the whole process; this world has folders of its own.
        Versions::OnDestroy();
        // Must be set before the load below, which finds the contents of "FirstScene" through it.
        world.findScene = engine::BuiltInAssets::FindScene;
        engine::Scenes::Load("FirstScene");
        // Start-up shows the panel as it starts; each test shows its own.
        RunFrames();
        // With false this also clears isRestart and lets go of the manager, so the next Instance()
        // call in a test gives a fresh one.
        CSStartPanelMgr::Instance()->DestroyStartPanel(false);
    }

    // Makes an object that a scene load leaves alone, so if it disappears during a restart, the
    // restart itself destroyed it.
    static Ref<SceneObject> Persistent(std::string_view name) {
        auto object = MakeObject(name);
        object->KeepAcrossScenes();
        return object;
    }

    Ref<RestartCounter> CountRestarts() const { return counter; }

    Ref<RestartCounter> counter;
};

TEST_F(Restart, DestroysThePersistentObjectsThenGameStateAndLoadsTheFirstSceneWithActivationHeld) {
    std::vector<Ref<SceneObject>> persistent;
    for (const char* name :
         {"GameManager", "(IOSQuDaoCallback)", "IOSQuDaoCallback", "CSDebug", "(AndroidSDKCallback)", "OutLog"}) {
        // Start-up has made some of them.
        const auto made = SceneObject::Find(name);
        // Reusing what start-up made keeps one object under each name; the probe looks up
        // "GameManager" by name, and a second one could answer in its place.
        persistent.push_back(made ? made : Persistent(name));
    }
    // Comes before the lookup by name in the next line, which needs the object to exist.
    RoutineManager::Init();
    persistent.push_back(SceneObject::Find("RoutineManager"));
    persistent.push_back(SceneObject::Find("UI Root"));
    const auto gameState = SceneObject::Find("GameState");
    const auto probe = gameState->AttachComponent<TeardownProbe>();
    const auto bystander = Persistent("Bystander");
    // Set by hand so that the last check can show that the whole restart leaves the flag standing.
    CSRestartInfo::Instance()->isRestart = true;

    const auto restarter = MakeObject("Restarter");
    restarter->AttachComponent<CSRestartGameManager>();
    // Stops in the frame in which the first persistent object goes. The others must be gone by
    // then too, while GameState still stands; it follows a frame later.
    ASSERT_TRUE(RunUntil([&] { return !persistent.front(); }, 5));
    for (const auto& object : persistent) EXPECT_FALSE(object) << object->Name();
    EXPECT_TRUE(gameState);

    RunFrames();
    EXPECT_FALSE(gameState);
    // The probe's object is already destroyed here, but the held reference keeps its field
    // readable.
    EXPECT_FALSE(probe->sawManagers);

    ASSERT_TRUE(RunUntil([&] { return log.Contains("======> EnterToFirstScene"); }, 300));
    RunFrames();
    EXPECT_TRUE(restarter) << "The load is held for a frame.";
    RunFrames();
    // The restarter was not kept across scenes, so its end marks the point where the new scene has
    // replaced the old one.
    EXPECT_FALSE(restarter);
    const auto newState = SceneObject::Find("GameState");
    EXPECT_TRUE(newState && newState != gameState);
    EXPECT_TRUE(SceneObject::Find("UI Root"));
    // It was kept across scenes and is not on the restart's list, so it shows that the restart
    // does not sweep away every persistent object.
    EXPECT_TRUE(bystander);
    EXPECT_TRUE(CSRestartInfo::Instance()->isRestart);
}

TEST_F(Restart, RestartAfterRestartLeavesNoObjectBehind) {
    std::vector<std::size_t> alive;
    for (int i = 0; i < 6; ++i) {
        CSStartPanelMgr::Instance()->ShowPanel();
        RoutineManager::Init();
        Persistent("GameManager");
        const auto restarter = MakeObject("Restarter");
        restarter->AttachComponent<CSRestartGameManager>();
        ASSERT_TRUE(RunUntil([&] { return !restarter; }, 300));
        RunFrames(3);
        alive.push_back(engine::Census::All().size());
    }
    // The first round is left out of the comparison, as it may still make things that then stay.
    // Round two is compared with round six, so a leak of one object a restart would show as a
    // difference of four.
    EXPECT_EQ(alive[1], alive.back());
}

class RestartOfAGame : public test::GameFixture {
protected:
    RestartOfAGame() { world.findScene = engine::BuiltInAssets::FindScene; }
};

TEST_F(RestartOfAGame, TheNextStartMakesEveryManagerAnew) {
    // Held from before the restart for two purposes: to see the old instances end, and to check
    // below that the new ones are different objects.
    const auto fps = FPS::Instance();
    const auto pools = CSObjectPoolMgr_Entity::Instance();
    MakeObject("Restarter")->AttachComponent<CSRestartGameManager>();
    ASSERT_TRUE(RunUntil([&] { return !CSGameManager::Instance(); }, 10));
    EXPECT_FALSE(fps);
    EXPECT_FALSE(pools);
    EXPECT_FALSE(resources);

    // "StartUp" comes with the reloaded first scene, so the GameState found next is the new one.
    // Attaching a CSGameManager to it is what makes the managers again.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(SceneObject::Find("StartUp")); }, 300));
    SceneObject::Find("GameState")->AttachComponent<CSGameManager>();
    EXPECT_TRUE(FPS::Instance() && FPS::Instance() != fps);
    EXPECT_TRUE(CSObjectPoolMgr_Entity::Instance() && CSObjectPoolMgr_Entity::Instance() != pools);
    EXPECT_TRUE(CSResourceManager::Instance() && CSResourceManager::Instance() != resources);
    EXPECT_EQ(SceneObject::Find("GameManager/FPS"), FPS::Instance()->Owner());
}

TEST_F(Restart, ThePanelOffersTheRepairAfterSixSecondsUnlessTheGameLoadsLocalResources) {
    const auto manager = CSStartPanelMgr::Instance();
    const Ref<CSGame> game = CSGame::Sington;
    ASSERT_TRUE(game);
    // While this flag is set, ShowPanel makes no panel at all. The same manager shows one as soon
    // as the flag is cleared, so the refusal leaves nothing behind.
    game->isLoadLocalRes = true;
    manager->ShowPanel();
    EXPECT_FALSE(manager->startPanel());
    game->isLoadLocalRes = false;

    manager->ShowPanel();
    const auto panel = manager->startPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetTransform()->Parent(), SceneObject::Find("UI Root")->GetTransform());
    const auto button = panel->GetTransform()->Find("root/repair")->Owner();
    // The two runs bracket the six seconds: the button is still hidden at 5.9 and is showing at
    // 6.1.
    RunFor(5.9);
    EXPECT_FALSE(button->ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(button->ActiveSelf());
}

TEST_F(Restart, WithoutTheInterfaceRootThereIsNoPanelAndNoRepair) {
    engine::DestroyImmediately(SceneObject::Find("UI Root"));
    const std::string download = engine::Application::PersistentFolder() + "/ui/kept.bytes";
    ReplaceFile(download, "x");
    const auto counter = CountRestarts();

    const auto manager = CSStartPanelMgr::Instance();
    manager->ShowPanel();
    manager->RepairGame(nullptr);
    // Gives a repair time to get going, so that the untouched file and the zero count mean that
    // none was begun.
    RunFrames(10);
    EXPECT_FALSE(manager->startPanel());
    EXPECT_TRUE(FileExists(download));
    EXPECT_EQ(counter->restarts, 0);
}

TEST_F(Restart, TheRepairDeletesTheDownloadsOnceAndStartsTheApplicationAgain) {
    const std::string download = engine::Application::PersistentFolder() + "/ui/uiclientloadpanel";
    const std::string partial = engine::Application::CacheFolder() + "/part.tmp";
    ReplaceFile(download, "x");
    ReplaceFile(partial, "y");
    const auto counter = CountRestarts();
    // Set before the repair starts. Checking only after the run could not show whether the files
    // went before or after the request.
    counter->onRestart = [&] {
        EXPECT_FALSE(FileExists(download) || FileExists(partial)) << "The clearing is done first.";
    };

    const auto manager = CSStartPanelMgr::Instance();
    manager->ShowPanel();
    EXPECT_FALSE(manager->isClickRepair());
    manager->RepairGame(nullptr);
    // The second call comes while the first repair is under way and must be ignored. The ten
    // frames run after the first request give a second one time to appear in the count.
    manager->RepairGame(nullptr);
    EXPECT_TRUE(manager->isClickRepair());
    ASSERT_TRUE(RunUntil([&] { return counter->restarts > 0; }, 60));
    RunFrames(10);
    EXPECT_EQ(counter->restarts, 1);
    EXPECT_FALSE(FileExists(download));
    EXPECT_FALSE(FileExists(partial));
}

TEST_F(Restart, AClickOnTheRepairButtonStartsTheRepairWhichShowsItsProgress) {
    for (const char* name : {"/a.bytes", "/b.bytes"}) ReplaceFile(engine::Application::PersistentFolder() + name, "x");
    Operation::isFrameBusy = [] { return true; };  // One file a step.
    const auto counter = CountRestarts();
    const auto manager = CSStartPanelMgr::Instance();
    manager->ShowPanel();
    const auto panel = manager->startPanel()->GetTransform();
    const auto tips = panel->Find("root/CheckingUpdate/Tips")->Owner()->FindComponent<widgets::Label>();
    ASSERT_TRUE(tips);
    // A known text to start from: the progress is appended to whatever the label held when the
    // repair began.
    tips->Text("修复");
    const auto button = panel->Find("root/repair")->Owner();
    button->SendMessage("OnClick");
    EXPECT_FALSE(manager->isClickRepair()) << "The button is still hidden.";

    RunFor(6.1);
    button->SendMessage("OnClick");
    EXPECT_TRUE(manager->isClickRepair());
    // Read before any frame runs, as the click itself already puts up 0.00.
    std::vector<std::string> shown{tips->Text()};
    for (int i = 0; i < 3; ++i) {
        RunFrames();
        shown.push_back(tips->Text());
    }
    // Two files at one a frame: 1 of 2 gives 50.00, 2 of 2 gives 100.00, and the last frame leaves
    // the text as it was.
    EXPECT_THAT(shown, testing::ElementsAre("修复   0.00", "修复   50.00", "修复   100.00", "修复   100.00"));
    EXPECT_EQ(counter->restarts, 1);
    // The hook is static and would otherwise slow the operations of later tests.
    Operation::isFrameBusy = nullptr;
}

TEST_F(Restart, TheDownloadPanelLeavesTheStartPanelUpDuringARestart) {
    const auto manager = CSStartPanelMgr::Instance();
    manager->ShowPanel();
    const auto panel = manager->startPanel();
    const auto info = CSRestartInfo::Instance();
    info->isRestart = true;

    manager->DestroyStartPanel(true);
    // A frame passes before the check, so that a destruction put off to the end of the frame would
    // show.
    RunFrames();
    EXPECT_TRUE(panel);
    EXPECT_TRUE(info->isRestart);
    EXPECT_EQ(CSStartPanelMgr::Instance(), manager);

    // False takes the panel down even during a restart. It also ends the restart flag and the
    // manager instance, while the CSRestartInfo object itself stays the same.
    manager->DestroyStartPanel(false);
    RunFrames();
    EXPECT_FALSE(panel);
    EXPECT_FALSE(manager->startPanel());
    EXPECT_FALSE(info->isRestart);
    EXPECT_NE(CSStartPanelMgr::Instance(), manager);
    EXPECT_EQ(CSRestartInfo::Instance(), info);
}

}  // namespace
}  // namespace qv

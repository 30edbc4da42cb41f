/*
 * Checks the order, and partly the frame, of the events that CSSceneLoadManager raises as it
 * switches scenes directly, through the empty scene, or by rebuilding the map in place. The
 * fixture listens to every event number up to kLastEvent and to the managers' clear and init
 * hooks, and writes them all into one list of strings that the tests compare whole. A test starts
 * a switch, checks what was raised before any frame ran, then calls Finish and takes out the
 * picture's notification, whose place in the list is not fixed.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/events/hot_hanlder_manager.h"
#include "engine/world/scenes.h"
#include "engine/world/time.h"
#include "game/cs_game.h"
#include "game/cs_game_manager.h"
#include "game/cs_game_state.h"
#include "game/switching/cs_scene_load_manager.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/view/cs_scale_map_manager.h"
#include "support/map_world.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class SceneSwitching : public WorldFixture {
protected:
    SceneSwitching() {
        // An event without data is noted as its number alone, one with data as number and value:
        // event 15 with 1 becomes "15(1)". The data is read as an int, so an event heard here must
        // carry an int or nothing.
        record = [this](int number, const Value& data) {
            Note(data.IsNull() ? std::to_string(number) : fmt::format("{}({})", number, data.As<int>()));
        };
        // The same handler is registered for each number and kept as a member, because the
        // destructor needs it again to remove it.
        for (int e = 0; e <= kLastEvent; ++e) HotHanlderManager::Instance()->AddEvent(static_cast<HEvent>(e), record);
        // The scripts' hooks show where the managers are cleared and made again.
        CSGameManager::mCSGameManagerClear = [this] { Note("clear"); };
        CSGameManager::mCSGameManagerInIt = [this] { Note("init"); };
        // The application root, without starting the scripts: the switches only ask it to clear and make managers.
        CSGame::Sington = New<CSGame>();
        // Needs the root of the CSGameManager instance, under which the switcher is made.
        CSSceneLoadManager::CreateInstance(CSGameManager::Instance()->Root()->GetTransform());
        switcher = CSSceneLoadManager::Instance();
        maps.Write(heath);
        maps.Write(fen);
        CSTerrainData::mapResName = heath.name;
        CSScaleMapManager::mini_map_name = heath.name;
        CSTerrainData::mapID(heath.id);
    }

    // The handlers and hooks capture this fixture but sit in static state that outlives it, so
    // each must be taken out before the fixture goes.
    ~SceneSwitching() override {
        for (int e = 0; e <= kLastEvent; ++e)
            HotHanlderManager::Instance()->RemoveEvent(static_cast<HEvent>(e), record);
        CSGame::Sington = nullptr;
        CSGameManager::mCSGameManagerClear = nullptr;
        CSGameManager::mCSGameManagerInIt = nullptr;
    }

    // Fills both lists together, so that frames[i] is the frame in which raised[i] came.
    void Note(std::string what) {
        raised.push_back(std::move(what));
        frames.push_back(engine::Time::FrameCount());
    }

    /// Whether the whole-map picture's notification came, which it does whenever the picture arrives; the others, in
    /// order, with the frames they came in.
    bool TakePictureNotice() {
        bool came = false;
        // Goes backwards so that an erase moves only entries already looked at. With "11", "24",
        // "12", erasing index 1 moves "12" there, and the loop goes on to index 0. An empty list
        // skips the loop.
        for (std::size_t i = raised.size(); i-- > 0;) {
            if (raised[i] != "24") continue;
            came = true;
            raised.erase(raised.begin() + static_cast<std::ptrdiff_t>(i));
            // Erased at the same index as in the other list, or every later event would be paired
            // with the wrong frame.
            frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return came;
    }

    /// Runs frames until no switch is under way any more.
    void Finish() {
        // A failed ASSERT leaves only this helper, and the calling test carries on with its own
        // checks.
        ASSERT_TRUE(RunUntil([this] { return !maps.resources->IsChangingScene(); }));
        // Events can trail the end of a switch, and these frames let them arrive before the lists
        // are compared.
        RunFrames(3);
    }

    static constexpr int kLastEvent = 25;

    HotHanlderManager::Handler record;
    MapWorld maps;
    // The sizes tie in with the expected cell counts: 1536 across 32 columns is 48 a column, and
    // the other map's 768 across 24 rows is 32 a row.
    const TestMap heath{.id = 1, .name = "heath", .width = 1536, .height = 512};
    const TestMap fen{.id = 2, .name = "fen", .width = 1024, .height = 768};
    Ref<CSSceneLoadManager> switcher;
    std::vector<std::string> raised;
    std::vector<int> frames;
};

TEST_F(SceneSwitching, EnteringTheMainSceneRaisesItsLoadingEventsInOrder) {
    switcher->loadScene("MainScene", false);
    switcher->loadScene("LoginScene", false);  // Refused: a switch is under way.
    // All five are raised within the call itself, as no frame has run yet. A second switch that
    // was not refused would have added its own events.
    EXPECT_THAT(raised, ElementsAre("14(1)", "17", "15(1)", "init", "11"));
    Finish();
    // Must come before the comparison and before the indices into frames below, since it removes
    // entries from both lists.
    EXPECT_TRUE(TakePictureNotice());
    EXPECT_THAT(raised, ElementsAre("14(1)", "17", "15(1)", "init", "11", "15(2)", "12"));
    EXPECT_EQ(engine::Scenes::Current()->Name(), "MainScene");
    // The terrain was ready when the load began: the scene is active in the next frame, 15 follows one frame after,
    // and 12 two frames after that.
    EXPECT_EQ(frames[5] - frames[4], 2);
    EXPECT_EQ(frames[6] - frames[5], 2);
    EXPECT_EQ(CSTerrainData::CellColumns, 32);
    EXPECT_TRUE(CSScaleMapManager::IsTerrainDataLoaded());
}

TEST_F(SceneSwitching, WithoutTheApplicationRootTheMainSceneIsNotEntered) {
    CSGame::Sington = nullptr;
    switcher->loadScene("MainScene", false);
    RunFrames(5);
    // The switch gets as far as its first event and then gives up without staying under way, so a
    // later one would not be refused.
    EXPECT_THAT(raised, ElementsAre("14(1)"));
    EXPECT_FALSE(maps.resources->IsChangingScene());
    EXPECT_FALSE(switcher->mAsync());
}

TEST_F(SceneSwitching, TheEnteredSceneGetsItsGameStateOnceItIsActive) {
    world.findScene = [](std::string_view name) {
        // Worked out now because the action runs later, when the characters behind the string_view
        // may be gone.
        const bool isMain = name == "MainScene";
        return Action([isMain] {
            if (isMain) New<engine::SceneObject>("MainState");
        });
    };
    switcher->loadScene("MainScene", false);
    Finish();
    const Ref<engine::SceneObject> state = engine::SceneObject::Find("MainState");
    ASSERT_TRUE(state);
    const Ref<CSMainSceneState> entered = state->FindComponent<CSMainSceneState>();
    ASSERT_TRUE(entered);
    EXPECT_EQ(CSGame::Sington->CurrentState(), entered);

    // Without such an object, or for another scene, nothing is added.
    switcher->SceneAddStateComponent("LoginScene");
    switcher->SceneAddStateComponent("EmptyScene");
    EXPECT_EQ(state->Components().size(), 2u);
}

TEST_F(SceneSwitching, TheMapIsMeasuredBeforeTheCameraOnly) {
    switcher->InitMapInforBeforeCreateCamera();
    // Without a pre-loading object the call measures nothing, and the count stays at zero.
    EXPECT_EQ(CSTerrainData::CellColumns, 0);
    CSPreLoadingBase::CreatePreLoading();
    switcher->InitMapInforBeforeCreateCamera();
    EXPECT_EQ(CSTerrainData::CellColumns, 32);

    CSPreLoadingBase::Sington->CreateCamera();
    // The other map is narrower, so a count that stays at 32 shows that no new measurement was
    // taken once the camera exists.
    CSTerrainData::mapID(fen.id);
    switcher->InitMapInforBeforeCreateCamera();
    EXPECT_EQ(CSTerrainData::CellColumns, 32);
}

TEST_F(SceneSwitching, AMapChangeRebuildsTheMapInPlace) {
    switcher->loadScene("MainScene", false);
    Finish();
    TakePictureNotice();
    // Held to show that the same scene object is still current afterwards: with false as the last
    // argument the map changes without a scene load.
    const Ref<engine::Scene> scene = engine::Scenes::Current();
    raised.clear();
    // Both lists are emptied, so the indices used below count from the start of this switch.
    frames.clear();

    CSTerrainData::mapResName = fen.name;
    CSScaleMapManager::mini_map_name = fen.name;
    CSTerrainData::mapID(fen.id);
    switcher->LoadScenePassEmptyScene("MainScene", false, false);
    EXPECT_THAT(raised, ElementsAre("clear", "2", "13"));
    Finish();
    EXPECT_TRUE(TakePictureNotice());
    EXPECT_THAT(raised, ElementsAre("clear", "2", "13", "10", "11", "init", "12"));
    EXPECT_EQ(frames[3], frames[2] + 1);
    EXPECT_EQ(engine::Scenes::Current(), scene);
    // 768 at 32 a row gives 24, where the first map's 512 would give 16.
    EXPECT_EQ(CSTerrainData::CellRows, 24);
    // Finish ran three frames after the switch ended, so Now() less three steps is the time of its
    // end, and the next destruction is due 3 after that.
    EXPECT_FLOAT_EQ(maps.resources->nextDestroyTime, engine::Time::Now() - 3 * kStep + 3);
}

TEST_F(SceneSwitching, ThroughTheEmptySceneFromTheFirstSceneNothingIsCleared) {
    switcher->LoadScenePassEmptyScene("LoginScene", true, true);
    EXPECT_EQ(switcher->mLoadingSceneName(), "LoginScene");
    // Asks for the scene already being loaded and is ignored, or the events below would come
    // twice.
    switcher->LoadScenePassEmptyScene("LoginScene", true, true);
    RunFrames();
    EXPECT_EQ(engine::Scenes::Current()->Name(), "EmptyScene");
    Finish();
    EXPECT_EQ(engine::Scenes::Current()->Name(), "LoginScene");
    EXPECT_THAT(raised, ElementsAre("17", "init", "16"));
    EXPECT_EQ(switcher->mLoadingSceneName(), "");
}

TEST_F(SceneSwitching, TheMainScenesNameStaysAfterASwitchThroughTheEmptyScene) {
    switcher->LoadScenePassEmptyScene("MainScene", false, true);
    Finish();
    TakePictureNotice();
    EXPECT_THAT(raised, ElementsAre("clear", "3", "17", "15(1)", "init", "11", "15(2)", "12"));
    EXPECT_EQ(switcher->mLoadingSceneName(), "MainScene");

    raised.clear();
    // The name still stands from the first switch, and the same request again raises nothing.
    switcher->LoadScenePassEmptyScene("MainScene", false, true);
    Finish();
    EXPECT_THAT(raised, ElementsAre());
}

TEST_F(SceneSwitching, ComingBackFromTheGameCutsARunningSwitchShort) {
    CSScaleMapManager::IsTerrainDataLoaded(false);
    switcher->LoadScenePassEmptyScene("MainScene", false, true);
    // Unlike loadScene, this is not refused while a switch is under way. The first switch has
    // raised "clear" and "3" by then, and none of the main scene's later events follow.
    switcher->loadSceneBackFromGame("LoginScene", false);
    Finish();
    EXPECT_THAT(raised, ElementsAre("clear", "3", "17", "init", "16"));
    EXPECT_EQ(engine::Scenes::Current()->Name(), "LoginScene");
}

}  // namespace
}  // namespace qv::test

/*
 * Checks what sets the kinds of controllers apart, together with the manager that steps them and
 * their timed callbacks. Most tests make controllers without a model, place them on an open map
 * and call `Update` themselves or through the manager; one goes through the network's update
 * instead. Monsters and other players react to the cell the server names, whereas the main player
 * ignores it and is stepped by callbacks that stand in for its scripts. Controllers refer to
 * static state, namely the map, the manager and the index of avatars on nodes, so the fixture
 * resets the last two after each test.
 */
#include "avatar/control/controller_kinds.h"

#include <functional>
#include <tuple>

#include <gmock/gmock.h>

#include "avatar/control/controller_manager.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/state/avatar_state.h"
#include "avatar/state/fsm_state.h"
#include "core/avatar_kinds.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "network/network.h"
#include "scene/grid/node_extend.h"
#include "scene/paths/cs_path_data.h"
#include "support/cell_maps.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

/// Controllers without models on an open map of 30 × 20 cells.
class Controllers : public WorldFixture {
protected:
    Controllers() { LoadMap(OpenMap(30, 20)); }

    void TearDown() override {
        ControllerManager::Clear();
        // The controllers made here were never the manager's, so nothing took them off the nodes they stand on.
        NodeExtend::Clear();
        WorldFixture::TearDown();
    }

    // Gives a controller that is loaded and stands on cell (x, y) but is not in the manager: a
    // test adds it or calls its `Update` directly. The model is null, so a test that looks at
    // motions has to set one.
    template <class T>
    Ref<T> Make(std::int64_t id, int kind, int x, int y) {
        auto controller = New<T>();
        controller->AvatarType = kind;
        controller->ID = id;
        controller->InitData(MakeObject("avatar")->GetTransform(), nullptr, New<AvatarState>(), New<FSMState>(),
                             New<CSPathData>(), nullptr);
        // Given in milliseconds: 300 becomes a step time of 0.3 s for a run, and a walk takes
        // twice that, 0.6 s.
        controller->InitStepTime(300);
        controller->isLoad(true);
        controller->ChangePosition(x, y);
        return controller;
    }

    /// Registers the callbacks by which the scripts take the first node and finish each step, as they do, and starts a
    /// walk along the row to column `toX`.
    static void StartScriptedWalk(MainPlayerController& main, int toX, std::vector<Place>& finished, int& started) {
        // The callbacks keep references to `main`, `finished` and `started`, so these must live as
        // long as the controller may still call back.
        main.RegisterNextTarget([&main, &started] {
            ++started;
            main.mNextNode = main.NextTarget();
            main.Moveing(true);
        });
        main.RegisterUpdateAction([&main, &finished] {
            // The reached node has to become the old cell before the next target is asked for.
            // When no target is left, the callback itself ends the walk; otherwise `Moveing` would
            // stay true.
            main.OldCell(main.mNextNode->cell());
            finished.push_back(PlaceOf(main.OldCell()));
            main.mNextNode = main.NextTarget();
            if (!main.mNextNode) main.Moveing(false);
        });
        const auto path = New<NodeList>();
        const auto [fromX, y] = PlaceOf(main.OldCell());
        // The path begins with the cell the player stands on, which is not a step: from column 5
        // to 7 it holds three nodes, while `finished` gets only (6, 5) and (7, 5).
        for (int x = fromX; x <= toX; ++x) path->Add(NodeAt(x, y));
        main.PathData->PathArray(path);
        main.mSpeed = 480;
        // Comes last because it calls the first-target callback at once, which needs the callbacks
        // and the path in place.
        main.MoveInit();
    }
};

TEST_F(Controllers, AreSteppedInTheOrderAddedAndARemovalMeanwhileSkipsTheNext) {
    std::vector<std::string> steps;
    std::vector<Ref<MonsterController>> all;
    for (int id = 1; id <= 3; ++id) {
        all.push_back(Make<MonsterController>(id, EAvatarType::Monster, id, 1));
        ControllerManager::AddController(id, all.back());
        // A time of -1 has already passed, so the callback fires at the controller's next update,
        // and just once.
        all.back()->AddTimeSchedule(0, -1, [&steps, id] { steps.push_back(std::to_string(id)); });
    }
    // An id that is taken and a null controller are both refused: the steps below remain "1", "2",
    // "3".
    ControllerManager::AddController(2, Make<MonsterController>(9, EAvatarType::Monster, 9, 1));
    ControllerManager::AddController(4, nullptr);
    RunFrames();
    ControllerManager::Update();
    EXPECT_THAT(steps, ElementsAre("1", "2", "3"));

    steps.clear();
    // The first callbacks are spent, so each controller gets a new one.
    for (const auto& controller : all) {
        controller->AddTimeSchedule(0, -1, [&steps, id = controller->ID] {
            steps.push_back(std::to_string(id));
            // Removing 1 during its own step moves 2 into the first place, while the manager goes
            // on to the second, where 3 now stands. Controller 2 therefore misses this round.
            // `all` still holds controller 1, so it outlives its removal.
            if (id == 1) ControllerManager::RemoveController(1);
        });
    }
    ControllerManager::Update();
    EXPECT_THAT(steps, ElementsAre("1", "3"));
    EXPECT_EQ(ControllerManager::Count(), 2);
}

TEST_F(Controllers, ATimedCallbackFiresOnceAndMaySetItselfAgain) {
    const auto monster = Make<MonsterController>(1, EAvatarType::Monster, 5, 5);
    int fired = 0;
    RunFrames();
    // The function captures itself by reference in order to set itself again, so it must outlive
    // the controller's use of it.
    std::function<void()> again = [&] {
        ++fired;
        if (fired == 1) monster->AddTimeSchedule(7, engine::Time::Now(), again);
    };
    monster->AddTimeSchedule(7, engine::Time::Now(), again);
    monster->Update();
    // A callback set for the present moment does not fire within the same frame; time has to move
    // past it.
    EXPECT_EQ(fired, 0);
    for (int i = 0; i < 4; ++i) {
        RunFrames();
        monster->Update();
    }
    // It fires in the first frame, sets itself again for that frame's time and fires in the
    // second. The other two frames add nothing.
    EXPECT_EQ(fired, 2);
}

TEST_F(Controllers, AParalysedAvatarNeitherMovesNorRunsItsStateMachine) {
    const auto monster = Make<MonsterController>(1, EAvatarType::Monster, 5, 5);
    // The behaviour counts its updates and returns its own type, so the machine stays in it.
    int updates = 0;
    const auto behaviour = New<BehaviorState>(
        1, nullptr, [&](int own) { return ++updates, own; }, nullptr);
    monster->FSM->InitialAddBehavior(behaviour);
    monster->FSM->Start(1);
    monster->avatarState->SetMaBi(AvatarState::MA_BI, true);
    int asked = 0;
    monster->onTowardsTarget = [&](const Ref<CSCell>&) { ++asked; };
    // Three columns away, so there is a target to be asked about as soon as the monster may move.
    monster->ResetServerCell(8, 5);
    for (int i = 0; i < 3; ++i) monster->Update();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(monster->FSM->mCurrentBehaivor, nullptr);

    monster->avatarState->SetMaBi(AvatarState::MA_BI, false);
    for (int i = 0; i < 3; ++i) monster->Update();
    // The callback only counts and starts no walk, so each of the three updates asks again. The
    // state machine spends the first of them on starting its behaviour, which leaves two updates.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(updates, 2);
}

TEST_F(Controllers, AnotherPlayerRunsAfterAFarServerCellAndWalksAfterANearOne) {
    const auto player = Make<PlayerController>(1, EAvatarType::Player, 5, 5);
    player->ResetServerCell(7, 5);
    // Two cells away, from column 5 to 7, is far enough to run; one cell away is walked.
    EXPECT_EQ(player->moveMotion, CSMotion::Run);
    player->ResetServerCell(6, 5);
    EXPECT_EQ(player->moveMotion, CSMotion::Walk);
    player->moveMotion = 0;
    // The same server cell as before changes nothing, so the cleared motion stays 0.
    player->ResetServerCell(6, 5);
    EXPECT_EQ(player->moveMotion, 0);
}

TEST_F(Controllers, AnotherPlayerStepsInTheMotionOfItsServerDistanceAndStandsBeforeABlockedCell) {
    MapPicture map = OpenMap(30, 20);
    // The picture is indexed by row and then column: this blocks cell (8, 5).
    map[5][8] = '#';
    LoadMap(map);
    const auto player = Make<PlayerController>(1, EAvatarType::Player, 5, 5);
    // `note` reads the motion from the model, so unlike in the other tests one is needed.
    player->Model = New<CSModel>();
    player->ResetServerCell(6, 5);
    // A walk along the row through the blocked cell (8, 5), as the scripts may hand it over.
    player->mPaths = New<NodeList>();
    for (int x = 6; x <= 9; ++x) player->mPaths->Add(NodeAt(x, 5));
    player->mNextNode = player->NextTarget();
    // Makes the movement quick without touching `StepTime`, which is what the steps below record.
    player->mAdjustStepTime = 0.1f;
    player->MoaveInItAction();
    ASSERT_TRUE(player->Moveing());

    // Each cell reached: the column, the motion played and the step time.
    std::vector<std::tuple<int, int, float>> steps;
    // Called on arrival at a cell, so it sees the motion of the step that starts there.
    const auto note = [&] {
        steps.emplace_back(PlaceOf(player->OldCell()).first, player->Model->Action()->Motion(), player->StepTime);
    };
    note();
    ASSERT_TRUE(RunUntil([&] {
        const Ref<CSCell> before = player->OldCell();
        player->Update();
        if (player->OldCell() != before) note();
        // Three cells behind the server from here on: it runs, from the next step that it starts.
        if (steps.size() == 2 && player->moveMotion == CSMotion::Walk) player->ResetServerCell(9, 5);
        return !player->Moveing();
    }));
    // At column 6 the step to 7 has already begun as a walk when the server moves ahead. At 7 the
    // blocked cell is next, so it stands and the step time remains 0.6 s. The run with its 0.3 s
    // shows from column 8.
    EXPECT_THAT(steps, ElementsAre(std::tuple(5, CSMotion::Walk, 0.6f), std::tuple(6, CSMotion::Walk, 0.6f),
                                   std::tuple(7, CSMotion::Stand, 0.6f), std::tuple(8, CSMotion::Run, 0.3f),
                                   std::tuple(9, CSMotion::Run, 0.3f)));
    // The walk under way keeps its speed.
    EXPECT_EQ(player->mAdjustStepTime, 0.1f);
}

TEST_F(Controllers, TheMainPlayerIsNeverPulledByTheServerAndItsScriptsStepIt) {
    const auto main = Make<MainPlayerController>(1, EAvatarType::MainPlayer, 5, 5);
    int asked = 0;
    main->onTowardsTarget = [&](const Ref<CSCell>&) { ++asked; };
    main->ResetServerCell(9, 5);
    // The server is four cells ahead, yet no motion is chosen for the main player.
    EXPECT_EQ(main->moveMotion, 0);
    ControllerManager::AddController(1, main);
    RunFrames();
    ControllerManager::Update();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(PlaceOf(main->OldCell()), (Place{5, 5}));
    // Putting it on a cell lists it there, though walking on does not.
    EXPECT_TRUE(NodeExtend::IsHaveAvatar(NodeAt(5, 5), EAvatarType::MainPlayer));

    std::vector<Place> finished;
    int started = 0;
    StartScriptedWalk(*main, 7, finished, started);
    ASSERT_TRUE(RunUntil([&] {
        ControllerManager::Update();
        return !main->Moveing();
    }));
    EXPECT_THAT(finished, ElementsAre(Place{6, 5}, Place{7, 5}));
    // The scripted steps set the old cell directly, which leaves the node index as it was.
    EXPECT_FALSE(NodeExtend::IsHaveAvatar(NodeAt(7, 5), EAvatarType::MainPlayer));
}

TEST_F(Controllers, AControlledMainPlayerStartsItsWalkButMovesOnlyOnceFreed) {
    const auto main = Make<MainPlayerController>(1, EAvatarType::MainPlayer, 5, 5);
    main->avatarState->SetControl(AvatarState::CONTROL, true);
    std::vector<Place> finished;
    int started = 0;
    // Unlike the other kinds, its walk starts while it is controlled.
    StartScriptedWalk(*main, 6, finished, started);
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(main->Moveing());

    const engine::Vector3 start = main->transform->LocalPosition();
    ControllerManager::AddController(1, main);
    for (int i = 0; i < 10; ++i) {
        RunFrames();
        ControllerManager::Update();
        // Position updates are also called directly, to show that control holds the avatar still
        // by this way too.
        main->UpdatePosition();
    }
    EXPECT_EQ(main->transform->LocalPosition(), start);
    EXPECT_FALSE(main->mMoveOne);

    main->avatarState->SetControl(AvatarState::CONTROL, false);
    ASSERT_TRUE(RunUntil([&] {
        ControllerManager::Update();
        return !main->Moveing();
    }));
    EXPECT_THAT(finished, ElementsAre(Place{6, 5}));
    // Still 1: once freed, the walk that was under way goes on and is not started a second time.
    EXPECT_EQ(started, 1);
}

TEST_F(Controllers, TheNetworksStepOfEachFrameStepsThemAfterItsMessages) {
    const auto monster = Make<MonsterController>(1, EAvatarType::Monster, 5, 5);
    int stepped = 0;
    monster->AddTimeSchedule(0, -1, [&] { ++stepped; });
    ControllerManager::AddController(1, monster);
    RunFrames();
    Network::Instance()->Update();
    EXPECT_EQ(stepped, 1);
}

}  // namespace
}  // namespace qv::test

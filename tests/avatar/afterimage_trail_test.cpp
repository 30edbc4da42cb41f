#include <functional>

#include <gmock/gmock.h>

#include "avatar/control/controller_kinds.h"
#include "avatar/control/controller_manager.h"
#include "avatar/ghost/ghost_controller.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_organ.h"
#include "avatar/state/avatar_state.h"
#include "avatar/state/fsm_state.h"
#include "avatar_kit.h"
#include "core/avatar_kinds.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "game/cs_game_manager.h"
#include "resources/update/versions.h"
#include "scene/grid/node_extend.h"
#include "scene/paths/cs_path_data.h"
#include "support/cell_maps.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

/// Players on an open map, with the afterimage template "avatarghost" among the static objects: a body and a weapon.
class AfterimageTrail : public WorldFixture {
protected:
    AfterimageTrail() {
        Versions::InitializeOnLoad();
        const auto state = MakeObject("GameState");
        state->KeepAcrossScenes();
        state->AttachComponent<CSGameManager>();
        LoadMap(OpenMap(20, 10));
        AddGhostTemplate();
    }

    void TearDown() override {
        ControllerManager::Clear();
        NodeExtend::Clear();
        WorldFixture::TearDown();
    }

    /// A registered player without a model, whose loader has no atlas yet.
    Ref<PlayerController> AddPlayer(std::int64_t id, int x) {
        auto player = New<PlayerController>();
        player->AvatarType = EAvatarType::Player;
        player->ID = id;
        player->InitData(MakeObject("player")->GetTransform(), nullptr, New<AvatarState>(), New<FSMState>(),
                         New<CSPathData>(), New<PlayerModelLoad>());
        player->InitStepTime(300);
        player->isLoad(true);
        player->ChangePosition(x, 1);
        ControllerManager::AddController(id, player);
        return player;
    }
};

// A script may put a null copy or part into the lists it reaches, or drop a list. The controllers' step of the frame
// passes over them; it used to raise the null-reference error, which also left the avatars after this one unstepped.
TEST_F(AfterimageTrail, PassesOverTheNullCopiesPartsAndListsThatAScriptLeftInIt) {
    const Ref<PlayerController> player = AddPlayer(1, 2);
    const Ref<PlayerController> next = AddPlayer(2, 5);
    int nextSteps = 0;
    std::function<void()> count = [&] {
        ++nextSteps;
        next->AddTimeSchedule(0, engine::Time::Now(), count);
    };
    next->AddTimeSchedule(0, -1, count);
    const auto step = [&](double seconds) {
        RunFor(seconds);
        ControllerManager::Update();
    };

    const auto trail = New<GhostController>(player, player->transform, 2);
    player->ghostController = trail;
    ASSERT_EQ(trail->m_GhostList->Count(), 2);
    const Ref<Ghost> first = (*trail->m_GhostList)[0];
    const Ref<Ghost> last = (*trail->m_GhostList)[1];
    ASSERT_EQ(first->ghostModel->m_PartList->Count(), 2);
    trail->m_GhostList->Insert(1, nullptr);
    trail->m_LocalPositionList->Add({});
    first->ghostModel->m_PartList->Insert(0, nullptr);
    last->ghostModel->m_PartList = nullptr;

    trail->ResetGhost(0.12f);
    trail->Run();
    step(0.25);
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(trail->isActive);
    EXPECT_EQ(nextSteps, 1);
    // The null copy takes its turn: the one after it starts an interval later.
    step(0.13);
    EXPECT_FALSE(last->IsActive());
    step(0.13);
    EXPECT_TRUE(last->IsActive());
    EXPECT_EQ(nextSteps, 3);

    trail->m_LocalPositionList = nullptr;
    step(0.02);
    EXPECT_EQ(nextSteps, 4);
    trail->Stop();
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(last->IsActive());
    trail->Destroy();
    EXPECT_EQ(trail->m_GhostList->Count(), 0);
    trail->m_GhostList = nullptr;
    trail->Run();
    step(0.02);
    EXPECT_EQ(nextSteps, 5);
    EXPECT_TRUE(trail->isActive);
    player->ghostController = nullptr;
}

// The avatar's field may be all that holds its trail; a script's handler under a copy that shows or hides may drop it.
// The trail is freed once its step is over, not while its step runs.
TEST_F(AfterimageTrail, OutlivesItsStepWhenAHandlerUnderACopyDropsTheAvatarsField) {
    const Ref<PlayerController> player = AddPlayer(1, 2);
    const auto drop = [&player] { player->ghostController = nullptr; };
    for (const bool onShow : {true, false}) {
        SCOPED_TRACE(onShow ? "a copy shows in the frame's step" : "the copies hide as the trail stops");
        player->ghostController = New<GhostController>(player, player->transform, 3);
        const Weak<GhostController> trail = player->ghostController;
        player->ghostController->ResetGhost(0.12f);
        player->ghostController->Run();
        const Ref<Ghost> first = (*player->ghostController->m_GhostList)[0];
        const auto watcher = first->gameObject->AttachComponent<Watcher>();
        if (onShow) {
            watcher->shown = drop;
            RunFor(0.25);
            ControllerManager::Update();
            EXPECT_TRUE(first->IsActive());
        } else {
            RunFor(0.25);
            ControllerManager::Update();
            watcher->hidden = drop;
            player->ghostController->Stop();
            EXPECT_FALSE(first->IsActive());
        }
        EXPECT_FALSE(trail.Lock());
    }
}

}  // namespace
}  // namespace qv::test

/*
 * Follows a monster with a model through placing, walking, snapping, teleporting and dying, as
 * messages from the server would drive it. A message reaches the controller through the manager by
 * id; the following frames then step it, and the tests compare its cell, its motion, the sprite
 * shown and the node index. `SetUpAvatar` must come first, since the fixture only makes the
 * avatar's object and the bundles for its stand and run. Further tests count memory and
 * allocations, and check that callbacks may let go of the model while it is in use. The last test
 * works out step times without the fixture.
 */
#include "avatar/control/controller.h"

#include <gmock/gmock.h>

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/control/controller_kinds.h"
#include "avatar/control/controller_manager.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/model/cs_organ.h"
#include "avatar/state/avatar_state.h"
#include "avatar_kit.h"
#include "core/cs_misc.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "network/schema/move.proto.h"
#include "resources/resource_type.h"
#include "scene/grid/cs_cell.h"
#include "scene/grid/cs_mesh.h"
#include "scene/grid/node_extend.h"
#include "scene/sprite/cs_sprite.h"
#include "scene/sprite/px_base_frame.h"
#include "support/allocations.h"
#include "support/cell_maps.h"
#include "support/game_fixture.h"

namespace qv::test {
namespace {

// The bundles are written under this number and the avatar asks for it as its body, so the two
// have to agree.
constexpr int kMonsterBody = 5001;
constexpr std::int64_t kMonsterId = 77;

// Both the move and the change of position take this message, so the manager's method decides
// whether the cell is walked to or jumped to.
Ref<move::ObjectMoveResponse> MoveTo(std::int64_t id, int x, int y) {
    auto message = New<move::ObjectMoveResponse>();
    message->id(id);
    message->newX(x);
    message->newY(y);
    return message;
}

/// A map of 40 × 30 open cells, and a monster whose stand and run atlases are in the data folder.
class MonsterOnMap : public GameFixture {
protected:
    MonsterOnMap() {
        LoadMap(OpenMap(40, 30));
        const auto space = MakeObject("map space");
        CSCell::mapSpace = space->GetTransform();
        WriteModelBundle("Model/Monster/", kMonsterBody, CSMotion::Stand);
        WriteModelBundle("Model/Monster/", kMonsterBody, CSMotion::Run);
        monster.controller = New<MonsterController>();
        monster.controller->AvatarType = EAvatarType::Monster;
        monster.loader = New<MonsterModelLoad>();
        monster.bodyID = kMonsterBody;
        // Name and frame count return in the sprite names: "stand_0" to "stand_3" here, up to
        // "run_5" for the run.
        monster.looks[{ModelStructure::Body, CSMotion::Stand}] = {"stand", {{200, 0, 0, 255}}, 4};
        monster.looks[{ModelStructure::Body, CSMotion::Run}] = {"run", {{0, 200, 0, 255}}, 6};
        MakeAvatarObject(monster, "monster", space->GetTransform());
    }

    void TearDown() override {
        ControllerManager::Clear();
        GameFixture::TearDown();
    }

    /// A frame of the world in which the network's step moves the controllers, as the frame's update does.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            RunFrames();
            ControllerManager::Update();
        }
    }

    // Goes through the fixture's own reference to the model, so it cannot be used once a test has
    // set `monster.model` to null.
    std::string BodyFrame() const { return monster.model->Body->Animation->Sprite->SpriteName(); }
    Place Cell() const { return PlaceOf(monster.controller->OldCell()); }
    // Asks for a kind of avatar, not for this one: another monster on the node would also answer
    // true.
    bool IndexedAt(int x, int y) const { return NodeExtend::IsHaveAvatar(NodeAt(x, y), EAvatarType::Monster); }

    Avatar monster;
};

TEST_F(MonsterOnMap, StandsThenFollowsAServerMoveRunningAndStandsAgainWithTheNodeIndexFollowing) {
    SetUpAvatar(monster, kMonsterId, 10, 10, 300);
    std::set<std::string> shown;
    // Frames are gathered until four different ones have been seen. The set sorts them, so the
    // comparison does not depend on which came first.
    ASSERT_TRUE(RunUntil([&] {
        ControllerManager::Update();
        if (!BodyFrame().empty()) shown.insert(BodyFrame());
        return shown.size() >= 4;
    }));
    EXPECT_THAT(shown, testing::ElementsAre("stand_0", "stand_1", "stand_2", "stand_3"));
    EXPECT_TRUE(IndexedAt(10, 10));
    EXPECT_EQ(monster.object->GetTransform()->LocalPosition().x, CSCell::CentreOf(10, 10).x);

    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 15, 10));
    // A single frame is enough to start the walk, turn the model to the right and change it to the
    // run.
    Frame();
    EXPECT_TRUE(monster.controller->Moveing());
    EXPECT_EQ(monster.model->Action()->Motion(), CSMotion::Run);
    EXPECT_EQ(monster.model->Action()->Direction(), CSDirection::Right);

    std::set<std::string> running;
    int frames = 0;
    // The limit of 600 frames keeps a walk that does not end from hanging the test.
    while (monster.controller->Moveing() && frames < 600) {
        Frame();
        ++frames;
        running.insert(BodyFrame());
        // Halfway along, the index must already list the new cell and no longer the one just left.
        if (Cell() == Place{12, 10}) {
            EXPECT_TRUE(IndexedAt(12, 10));
            EXPECT_FALSE(IndexedAt(11, 10));
        }
    }
    EXPECT_EQ(Cell(), (Place{15, 10}));
    EXPECT_TRUE(running.count("run_5")) << "the run atlas was shown";
    // The farther the server is ahead, the shorter the steps: five cells in less than five step times.
    EXPECT_LT(frames, 5 * 0.3 * 60);
    EXPECT_GT(frames, 5 * 0.1 * 60);
    // `onMoving` set Stand.
    EXPECT_EQ(monster.model->Action()->Motion(), CSMotion::Stand);
    EXPECT_TRUE(IndexedAt(15, 10));
    EXPECT_FALSE(IndexedAt(10, 10));
    // A walk may end a little off the centre, hence the tolerance; after a snap the tests ask for
    // the exact value.
    EXPECT_NEAR(monster.object->GetTransform()->LocalPosition().x, CSCell::CentreOf(15, 10).x, 1);
    EXPECT_EQ(monster.object->GetTransform()->LocalPosition().z, CSMisc::GetDepth(CellAt(15, 10), 0, 3));
}

TEST_F(MonsterOnMap, AMoveTenColumnsAwayIsWalkedAndElevenAwayIsSnapped) {
    SetUpAvatar(monster, kMonsterId, 10, 10, 300);
    Frame();
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 20, 10));
    Frame();
    EXPECT_TRUE(monster.controller->Moveing());
    // Ten columns, from 10 to 20, are walked: after one frame the monster is moving but still on
    // its first cell.
    EXPECT_EQ(Cell(), (Place{10, 10}));

    // Puts the monster on column 5, so that the next message is 16 - 5 = 11 columns away and is
    // snapped.
    ControllerManager::ObjectChangePosition(MoveTo(kMonsterId, 5, 5));
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 16, 5));
    Frame();
    EXPECT_EQ(Cell(), (Place{16, 5}));
    EXPECT_FALSE(monster.controller->Moveing());
    EXPECT_EQ(monster.object->GetTransform()->LocalPosition().x, CSCell::CentreOf(16, 5).x);
    EXPECT_TRUE(IndexedAt(16, 5));
    EXPECT_FALSE(IndexedAt(5, 5));
}

TEST_F(MonsterOnMap, ATeleportInTheMiddleOfAWalkEndsItAndTheNextMoveIsWalkedAgain) {
    SetUpAvatar(monster, kMonsterId, 10, 10, 300);
    Frame();
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 15, 10));
    // Twenty frames are a third of a second, too little for five cells even at 0.1 s each, so the
    // teleport comes in mid-walk.
    Frame(20);
    ASSERT_TRUE(monster.controller->Moveing());

    ControllerManager::ObjectChangePosition(MoveTo(kMonsterId, 10, 20));
    // Checked without a frame in between: the teleport ends the walk within the call.
    EXPECT_FALSE(monster.controller->Moveing());
    EXPECT_EQ(Cell(), (Place{10, 20}));
    EXPECT_EQ(monster.object->GetTransform()->LocalPosition().y, CSCell::CentreOf(10, 20).y);

    // Three rows up from row 20. Anything left over from the walk that was cut short would show
    // here as a monster that does not set off.
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 10, 17));
    EXPECT_TRUE(RunUntil([&] {
        ControllerManager::Update();
        return Cell() == Place{10, 17} && !monster.controller->Moveing();
    }));
    EXPECT_EQ(monster.model->Action()->Direction(), CSDirection::Up);
}

TEST_F(MonsterOnMap, ServerCellsOffTheMapOrAtTheOriginAreNoCells) {
    SetUpAvatar(monster, kMonsterId, 10, 10, 300);
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 0, 0));
    // The cell (0, 0) counts as none, so the server cell remains where the monster was placed.
    EXPECT_EQ(PlaceOf(monster.controller->ServerCell()), (Place{10, 10}));
    // A 32-bit column that would wrap onto a 16-bit one of the map.
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 65536 + 12, 10));
    // Cut to 16 bits, 65548 would be 12, an open cell two columns away, and the monster would
    // follow it.
    EXPECT_EQ(PlaceOf(monster.controller->ServerCell()), (Place{10, 10}));
    // No controller has this id, so the message must move nobody.
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId + 1, 12, 10));
    Frame();
    EXPECT_FALSE(monster.controller->Moveing());

    // Unloading takes the monster off the node index at once.
    monster.controller->isLoad(false);
    EXPECT_FALSE(IndexedAt(10, 10));
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 30, 20));
    // No frame has run since the message: an avatar that is not loaded is put on its new cell
    // within the call.
    EXPECT_EQ(Cell(), (Place{30, 20}));
}

TEST_F(MonsterOnMap, MakingAndEndingTenThousandAvatarsLeavesLiveObjectsAndMemoryFlat) {
    const auto space = monster.object->GetTransform()->Parent();
    Footprint afterFirst;
    constexpr int kBatches = 10;
    constexpr int kBatch = 1000;
    for (int batch = 0; batch < kBatches; ++batch) {
        std::vector<std::unique_ptr<Avatar>> avatars;
        for (int i = 0; i < kBatch; ++i) {
            // Each avatar is allocated on its own, so its address holds while the vector grows.
            Avatar& avatar = *avatars.emplace_back(std::make_unique<Avatar>());
            avatar.controller = New<MonsterController>();
            avatar.controller->AvatarType = EAvatarType::Monster;
            avatar.loader = New<MonsterModelLoad>();
            avatar.bodyID = kMonsterBody;
            avatar.looks = monster.looks;
            MakeAvatarObject(avatar, "monster", space);
            // Spreads the avatars over columns 1 to 38 and, for a thousand of them, rows 1 to 27,
            // inside the map's 40 × 30 cells. For example, 999 gives column 12 and row 27. The ids
            // 1000 to 1999 return in each batch, so the teardown has to free them.
            SetUpAvatar(avatar, 1000 + i, 1 + i % 38, 1 + i / 38 % 28, 300);
        }
        Frame(3);
        // Makes sure that the batch got as far as loading its atlas; otherwise flat memory would
        // prove little.
        EXPECT_TRUE(avatars.back()->model->Body->Animation->Sprite->getAtlas()) << batch;
        for (const auto& avatar : avatars) TearDownAvatar(*avatar);
        avatars.clear();
        Frame(3);
        // Taken after a whole batch has been made and ended, so what is loaded once and kept
        // belongs to the baseline.
        if (batch == 0) afterFirst = Footprint::Now();
    }
    // The fixture's own monster was never set up in this test, so it does not count either.
    EXPECT_EQ(ControllerManager::Count(), 0);
    Footprint::Now().ExpectNoGrowthSince(afterFirst);
    // Avatar 4 of each batch stood here: column 1 + 4 % 38 = 5, row 1.
    EXPECT_FALSE(NodeExtend::IsHaveAvatar(NodeAt(5, 1), EAvatarType::Monster));
}

TEST_F(MonsterOnMap, AFrameInWhichNobodyChangesCellOrMotionAllocatesNothing) {
    SetUpAvatar(monster, kMonsterId, 10, 10, 300);
    // Timed callbacks are walked every frame: one far off, and one that is set again below to fire in a counted frame.
    int fired = 0;
    const Action count = [&fired] { ++fired; };
    monster.controller->AddTimeSchedule(1, 1e6f, count);
    monster.controller->AddTimeSchedule(2, 1e6f, count);
    // Walks there and back, so that every frame of the atlases has been shown once: atlases remember look-ups.
    const auto walkTo = [&](int y) {
        ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 10, y));
        ASSERT_TRUE(RunUntil([&] {
            ControllerManager::Update();
            return Cell() == Place{10, y} && !monster.controller->Moveing();
        }));
        // A second of standing after the walk, so that the stand's frames are shown as well.
        Frame(60);
    };
    walkTo(15);
    walkTo(10);
    ControllerManager::ObjectMoveResponse(MoveTo(kMonsterId, 10, 15));
    // The same key 2 replaces the far-off time. The callback falls due after about 30 of the 120
    // frames, and setting it happens before the counting starts.
    monster.controller->AddTimeSchedule(2, engine::Time::Now() + 0.5f, count);
    std::int64_t allocated = 0;
    int quietFrames = 0;
    for (int i = 0; i < 120; ++i) {
        RunFrames();
        const Place before = Cell();
        const int motion = monster.model->Action()->Motion();
        // Created after `RunFrames`, so only what the controllers' update allocates is counted.
        const AllocationCounter allocations;
        ControllerManager::Update();
        // Frames that change the cell or the motion may allocate and are left out.
        if (Cell() == before && monster.model->Action()->Motion() == motion) {
            allocated += allocations.Count();
            ++quietFrames;
        }
    }
    EXPECT_EQ(Cell(), (Place{10, 15}));
    // Guards against an empty result: more than half of the frames must have been quiet for the
    // zero below to mean something.
    EXPECT_GT(quietFrames, 60);
    EXPECT_EQ(allocated, 0);
    EXPECT_EQ(fired, 1);
}

TEST_F(MonsterOnMap, ADeadMonsterLiesBelowEveryoneOnceItsDeathIsPlayedAndLeavesTheIndex) {
    SetUpAvatar(monster, kMonsterId, 10, 10, 300);
    Frame();
    monster.controller->isServerDead(true);
    // Death reported by the server also puts the avatar under control.
    EXPECT_TRUE(monster.state->IsControl());
    monster.controller->SetAction(CSMotion::Dead, 0);
    Frame(60);
    // No bundle was written for the dead motion, yet it still counts as played to its end within
    // the second.
    EXPECT_TRUE(monster.model->EndOfAction(CSMotion::Dead, {}));
    ControllerManager::ObjectChangePosition(MoveTo(kMonsterId, 11, 10));
    // A dead avatar can still be placed on another cell, but its depth is the fixed -5, not the
    // one derived from the row.
    EXPECT_EQ(monster.object->GetTransform()->LocalPosition().z, -5);
    EXPECT_FALSE(IndexedAt(11, 10));
    EXPECT_FALSE(IndexedAt(10, 10));
    // The dead take no other motion.
    monster.controller->SetAction(CSMotion::Run, 0);
    EXPECT_EQ(monster.model->Action()->Motion(), CSMotion::Dead);
}

TEST_F(MonsterOnMap, AHandlerOfTheBodysFrameMayTakeAwayTheLastReferenceToTheModelWhileItSteps) {
    SetUpAvatar(monster, kMonsterId, 10, 10, 300);
    monster.controller->SetAction(CSMotion::Run, 0);
    // Held here so that the object whose callback is running outlives the model that owned it.
    const Ref<PXBaseFrame> body = monster.model->Body->Animation->FrameAni;
    body->onChangeOneFrame = [this](int) {
        // Drops the controller's reference and then the fixture's. Whatever is stepping the model
        // at that moment has to hold one of its own until it is done.
        monster.controller->Model = nullptr;
        monster.model = nullptr;
    };
    EXPECT_TRUE(RunUntil([&] {
        ControllerManager::Update();
        return !monster.controller->Model;
    }));
    // One more frame, to show that a controller can be stepped without a model.
    Frame();
}

TEST_F(MonsterOnMap, TheEquipmentCallbackOfAMotionOrATurnMayTakeAwayTheLastReferenceToTheModel) {
    SetUpAvatar(monster, kMonsterId, 10, 10, 300);
    // A model that only the controller holds, whose equipment callback lets go of it.
    const auto giveModel = [this] {
        const auto model = New<CSModel>();
        model->InitData(
            monster.object->GetTransform(), EAvatarType::Monster, [this](bool) { monster.controller->Model = nullptr; },
            monster.state);
        // Motion and direction are set before the controller gets the model: the callback they may
        // call clears `Model`, which would undo an earlier assignment.
        model->setAction(CSMotion::Stand, 0);
        model->setDirection(CSDirection::Down, false);
        monster.controller->Model = model;
    };
    // Drops the fixture's reference, so that the controller's is the last one.
    monster.model = nullptr;

    giveModel();
    monster.controller->SetAction(CSMotion::Run, 0);
    EXPECT_FALSE(monster.controller->Model);

    // A walk to the right turns the model first.
    giveModel();
    // The model faces down and the target is two columns to the right, so the walk has to turn it,
    // which calls the equipment callback.
    monster.controller->touchhCoord = CSMesh::Instance()->getCell(12, 10);
    monster.controller->MoveInit();
    EXPECT_FALSE(monster.controller->Model);
    // The walk starts even though the model went away while it was being prepared.
    EXPECT_TRUE(monster.controller->Moveing());
}

TEST(StepTimes, LagBeyondTwoCellsShortensTheStepDownToATenthOfASecond) {
    LoadMap(OpenMap(40, 30));
    const auto controller = New<MonsterController>();
    controller->ChangePosition(10, 10);
    controller->InitStepTime(600);
    for (const auto& [columns, seconds] :
         std::vector<std::pair<int, float>>{{2, 0.6f}, {3, 0.54f}, {5, 0.42f}, {12, 0.1f}}) {
        // The expected values fit a tenth of the step off for each cell beyond two: 0.6 × 0.9 =
        // 0.54 at three cells and 0.6 × 0.7 = 0.42 at five. At twelve nothing would be left, so
        // the lower limit of 0.1 s applies.
        controller->ResetServerCell(10 + columns, 10);
        EXPECT_NEAR(controller->AdjustStepTime(controller->StepTime), seconds, 1e-5) << columns;
    }
    controller->UpdateStepTime(CSMotion::Walk);
    // A walk takes twice the initial 0.6 s. The adjusted times above were only returned and left
    // the step time itself alone.
    EXPECT_NEAR(controller->StepTime, 1.2f, 1e-6);
}

}  // namespace
}  // namespace qv::test

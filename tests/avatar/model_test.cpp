/*
 * Covers a model from its motions and parts to the loaders that find its atlases. Setting a motion
 * or direction passes frame counts, rates and depths on to the parts, whose players then step in
 * the model's Update. Frame callbacks may change the list of parts while the model walks it, and
 * several tests do just that. Loaders turn an action and a set of model ids into asset requests
 * and tell a callback from their own Update once a batch is done. Colours and frame rates live in
 * static fields of CSMisc, shared between models and tests.
 */
#include <limits>

#include <gmock/gmock.h>

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/ghost/ghost_controller.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/model/cs_model_tools.h"
#include "avatar/model/cs_organ.h"
#include "avatar/state/avatar_state.h"
#include "core/cs_misc.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "resources/cs_resoure_asset.h"
#include "resources/resource_type.h"
#include "scene/grid/cs_cell.h"
#include "scene/sprite/cs_sprite.h"
#include "scene/sprite/px_base_frame.h"
#include "support/game_fixture.h"

namespace qv::test {
namespace {

/// A player's model on an object with a body, a weapon and hair, and no atlases.
class PlayerModel : public WorldFixture {
protected:
    // The members below are built before this body runs. The direction is set last, once there are
    // parts to turn; as the first one, it does not call the equipment callback, so equips starts
    // empty.
    PlayerModel() {
        module = root->AttachComponent<CSModelModule>();
        module->Body = MakeObject("Body", root);
        module->Weapon = MakeObject("Weapon", root);
        module->Hair = MakeObject("Hair", root);
        model->InitData(
            root->GetTransform(), EAvatarType::Player, [this](bool changed) { equips.push_back(changed); }, state);
        model->initAnimationFPS();
        model->InitPart(module);
        model->setDirection(CSDirection::Down, false);
    }

    // Looks the player up through the model on each call, so it follows a change of animation.
    Ref<PXBaseFrame> BodyPlayer() const { return model->Body->Animation->FrameAni; }

    Ref<engine::SceneObject> root = MakeObject("player");
    Ref<CSModelModule> module;
    Ref<AvatarState> state = New<AvatarState>();
    Ref<CSModel> model = New<CSModel>();
    // One entry for each call of the equipment callback, holding the flag it was given.
    std::vector<bool> equips;
};

TEST_F(PlayerModel, ARepeatedMotionRestartsOnlyIfItDoesNotLoop) {
    model->setAction(CSMotion::Run, 0);
    // The frame is moved by hand so that a restart would show as a return to 0.
    BodyPlayer()->curFrame(3);
    model->setAction(CSMotion::Run, 0);
    EXPECT_EQ(BodyPlayer()->curFrame(), 3);
    EXPECT_TRUE(BodyPlayer()->getLoop());

    model->setAction(CSMotion::Attack8, 0);
    EXPECT_FALSE(BodyPlayer()->getLoop());
    BodyPlayer()->curFrame(4);
    model->setAction(CSMotion::Attack8, 0);
    // An attack does not loop, so the same motion again is a new blow and begins at frame 0.
    EXPECT_EQ(BodyPlayer()->curFrame(), 0);
    EXPECT_TRUE(BodyPlayer()->isPlaying());

    model->setAction(CSMotion::Dead, 0);
    BodyPlayer()->curFrame(2);
    model->setAction(CSMotion::Dead, 0);
    // Death is the exception among motions that play once: repeating it keeps frame 2, so the body
    // does not fall again.
    EXPECT_EQ(BodyPlayer()->curFrame(), 2);
    EXPECT_EQ(BodyPlayer()->StopFrame, EActionStopFrameType::End);
    EXPECT_EQ(BodyPlayer()->CurrentNameCount(), 4);
}

TEST_F(PlayerModel, TheEquipmentIsRefreshedOnChangesAfterTheFirstMotionAndDirection) {
    model->setAction(CSMotion::Stand, 0);
    EXPECT_TRUE(equips.empty());
    // Down was already set by the fixture, so this is no change and brings no call. Left and Run
    // below each differ from what came before and bring one each.
    model->setDirection(CSDirection::Down, false);
    EXPECT_TRUE(equips.empty());
    model->setDirection(CSDirection::Left, false);
    model->setAction(CSMotion::Run, 0);
    EXPECT_THAT(equips, testing::ElementsAre(true, true));
}

TEST_F(PlayerModel, TheWeaponGoesBehindWhenFacingAwayAndAnAttackIsStretchedByTheAdjustment) {
    model->setAction(CSMotion::Stand, 0);
    const auto depthOf = [](const Ref<CSOrgan>& part) { return part->Animation->SpriteUvGoTrans()->LocalPosition().z; };
    // A depth of -1 is in front of the body and 1 behind it.
    EXPECT_EQ(depthOf(model->Weapon), -1);
    EXPECT_EQ(depthOf(model->mHair), -1);
    model->setDirection(CSDirection::Up, false);
    // Only the weapon is checked after the turn; hair goes behind by a rule of its own, from the
    // body's model data.
    EXPECT_EQ(depthOf(model->Weapon), 1);

    model->SetAdjustTime(0.3f);
    model->setAction(CSMotion::Attack8, 0);
    // The 0.3 s adjustment adds 0.05 s to each frame, a sixth of it, on top of the 0.085 s that
    // the attack has anyway.
    EXPECT_NEAR(BodyPlayer()->mFrameRate, 0.085f + 0.05f, 1e-6);
    model->setAction(CSMotion::Attack10, 0);
    // A fixed frame time of 0 leaves the speed to the frames per second, so the adjustment does
    // not reach this attack.
    EXPECT_EQ(BodyPlayer()->mFrameRate, 0);
}

TEST_F(PlayerModel, AHiddenAvatarIsTranslucentAndItsShadowLighter) {
    state->Set(AvatarState::YIN_SHEN, true);
    // Writes the colours into CSMisc's shared fields and also paints the body's sprite, so both
    // places are checked.
    model->SetShaderName();
    EXPECT_NEAR(CSMisc::color.a, 0.45f, 1e-6);
    EXPECT_NEAR(CSMisc::blackColor.a, 0.3f, 1e-6);
    const auto sprite = As<CSSprite>(model->Body->Animation->Sprite);
    EXPECT_NEAR(sprite->LastShaderColor().a, 0.45f, 1e-6);

    state->Set(AvatarState::YIN_SHEN, false);
    state->SetColor(AvatarState::COLOR_RED, true);
    // The second call has to undo the first: the shared shadow colour goes from 0.3 back to 0.5,
    // and red replaces the translucent white.
    model->SetShaderName();
    EXPECT_EQ(sprite->LastShaderColor(), CSMisc::ColorRed);
    EXPECT_NEAR(CSMisc::blackColor.a, 0.5f, 1e-6);
}

TEST_F(PlayerModel, AHitFlashesBrightAtItsMiddleAndEndsWithOneMoreUpdate) {
    RunFrames();
    // The field holds the time at which the flash ends, here 0.1 s ahead.
    model->mBeAttackTime = engine::Time::Now() + 0.1f;
    const auto sprite = As<CSSprite>(model->Body->Animation->Sprite);
    RunFor(0.05);
    model->UpdateShaderName();
    // At 0.05 s, half way, the red channel is far above 1, which brightens the sprite beyond its
    // own colours; the alpha stays 1.
    EXPECT_NEAR(sprite->LastShaderColor().r, 2.5f, 0.1f);
    EXPECT_EQ(sprite->LastShaderColor().a, 1);
    RunFor(0.1);
    // The end has passed by now, but the sprite returns to white only through this update. If the
    // updates stopped with the flash, the last bright colour would remain.
    model->UpdateShaderName();
    EXPECT_EQ(sprite->LastShaderColor(), engine::Color::White());
}

TEST_F(PlayerModel, APlayersRunningWeaponTakesTheDepthOfEachFrame) {
    model->setDirection(CSDirection::Left_Down, false);
    model->setAction(CSMotion::Run, 0);
    const auto depth = [&] { return model->Weapon->Animation->SpriteUvGoTrans()->LocalPosition().z; };
    // The first running frame puts the weapon behind the body in this direction.
    EXPECT_EQ(depth(), 1);
    for (int i = 0; i < 12; ++i) {
        RunFrames();
        model->Update();
        // The first six updates may still show the first frame with its depth of 1. After them a
        // later frame has come, and the weapon must be in front.
        if (i > 5) {
            EXPECT_EQ(depth(), -1) << i;
        }
    }
}

TEST_F(PlayerModel, AScriptsHandlerOfAPartsFrameMayAddAndDropPartsWhileTheModelGoesThroughThem) {
    // At the running body's first new frame in the update of every part, its handler gives the model an effect part.
    model->setAction(CSMotion::Run, 0);
    BodyPlayer()->onChangeOneFrame = [this](int) {
        // Adds the part once only; later frames of the body find it there and return.
        if (model->Effect) return;
        module->Effect = MakeObject("Effect", root);
        model->InitPart(module);
    };
    // The model is updated once per world frame until the handler has run, since the frame on
    // which the body first steps depends on its rate.
    EXPECT_TRUE(RunUntil([&] {
        model->Update();
        return static_cast<bool>(model->Effect);
    }));
    // The three parts from the fixture and the new effect. Calling InitPart again with the same
    // module did not double the first three.
    EXPECT_EQ(model->Parts->Count(), 4);
    EXPECT_TRUE(model->Effect->Animation);

    // As an attack starts the body again from its first frame, its handler drops every part.
    BodyPlayer()->onChangeOneFrame = [this](int) { model->Release(); };
    // Restarting the body reports frame 0 from inside setAction, so Release empties the list while
    // the motion is still being given to the parts.
    model->setAction(CSMotion::Attack8, 0);
    EXPECT_EQ(model->Parts->Count(), 0);
    // Updating a model that has no parts left must do nothing and not fail.
    model->Update();
}

TEST_F(PlayerModel, APartStepsTheAnimationAndThePlayerThatItHasNow) {
    model->setAction(CSMotion::Run, 0);
    // Held here because the part gives up its reference below and gets the same animation back at
    // the end.
    const Ref<CSSpriteAnimation> animation = model->Weapon->Animation;
    int ownSteps = 0;
    animation->FrameAni->onChangeOneFrame = [&](int) { ++ownSteps; };
    const auto step = [&] {
        // Counting starts from zero in each phase, so a 0 later means no steps in that phase
        // alone. Thirty frames are half a second, long enough for a running part to change frames.
        ownSteps = 0;
        for (int i = 0; i < 30; ++i) {
            RunFrames();
            model->Update();
        }
    };
    step();
    EXPECT_GT(ownSteps, 0);

    // Without an animation the part steps nothing.
    model->Weapon->Animation = nullptr;
    step();
    EXPECT_EQ(ownSteps, 0);

    // With another animation, the part steps that one's player and not the first.
    const auto other = New<CSSpriteAnimation>(MakeObject("other", root), model->Action(), false);
    // No setAction follows the exchange, so the model does not set up this animation's frames,
    // speed or loop; they are given by hand.
    other->SetCurrentFrame(6);
    other->SetFrameRate(0.07f);
    other->setLoop(true);
    model->Weapon->Animation = other;
    step();
    EXPECT_GT(other->FrameAni->curFrame(), 0);
    // The first animation is still alive through the local reference, so a part that had kept its
    // old player would be caught stepping it here.
    EXPECT_EQ(ownSteps, 0);

    // With its own again, it goes on.
    model->Weapon->Animation = animation;
    step();
    EXPECT_GT(ownSteps, 0);
}

using WholeModel = WorldFixture;

TEST_F(WholeModel, EachTemplateObjectGetsItsPartOnceInOrderAndTheSwitchedPartsStayOff) {
    const auto root = MakeObject("monster");
    const auto module = root->AttachComponent<CSModelModule>();
    // The list holds pointers to the module's fields, so the loop fills the fields themselves,
    // each with an object of its own.
    for (Ref<engine::SceneObject>* slot :
         {&module->Body, &module->Weapon, &module->Bottom, &module->Effect, &module->Mount, &module->MountHead,
          &module->Hair, &module->Wing, &module->ReservedPart}) {
        *slot = MakeObject("part", root);
    }
    const auto model = New<CSModel>();
    model->InitData(
        root->GetTransform(), EAvatarType::Monster, [](bool) {}, New<AvatarState>());
    model->InitPart(module);
    // The second call must find the parts of the first and add nothing.
    model->InitPart(module);
    std::vector<std::pair<int, int>> parts;
    for (const Ref<CSOrgan>& part : *model->Parts) parts.emplace_back(part->Type, part->Structure);
    // Nine objects give seven parts: the wing and the reserved object get none, as the last two
    // checks show. Each pair is the type and then the structure, in the order in which the model
    // goes through its parts.
    EXPECT_THAT(parts, testing::ElementsAre(std::pair(1, 2), std::pair(5, 3), std::pair(9, 4), std::pair(10, 5),
                                            std::pair(12, 7), std::pair(0, 8), std::pair(0, 10)));
    EXPECT_FALSE(module->Bottom->ActiveSelf());
    EXPECT_TRUE(model->Bottom && model->Effect && model->mMount && model->mMountHead);
    EXPECT_FALSE(model->Wing);
    EXPECT_FALSE(model->ReservedPart);
}

// Play goes through the list and starts each part, which reports its first frame at once. The
// body's handler then empties the list with the weapon still to come, so the walk must not rely on
// the list staying as it was.
TEST_F(WholeModel, AnAfterimagesPartHandlerMayChangeItsPartsAsTheyStart) {
    const auto ghost = New<GhostModel>();
    for (const char* name : {"Body", "Weapon"}) {
        const auto part = New<CSOrgan>(MakeObject(name), nullptr, 0);
        // The handler below is hung on the part's animation, so the part is initialised first.
        part->Initialization();
        ghost->m_PartList->Add(part);
    }
    (*ghost->m_PartList)[0]->Animation->FrameAni->onChangeOneFrame = [&](int) { ghost->m_PartList->Clear(); };
    ghost->Play();
    EXPECT_EQ(ghost->m_PartList->Count(), 0);
}

TEST(ActionDirections, WalkingGoesByCellAndFacingByAngle) {
    const auto cell = New<CSCell>(5, 5);
    const engine::Vector2 centre = cell->LocalPosition2();
    const auto action = New<CSAction>();
    // Left_Up is 7, which is not the answer for a real move in the cases below. A 7 there means
    // that the old direction was kept.
    action->setDirection(CSDirection::Left_Up);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float dx;
        float dy;
        int walk;
        int face;
    };
    // Walking compares cells, facing the angle. An offset of (10, 10) stays in the same cell, so
    // walking keeps 7, yet its angle of 45 degrees faces 1. An offset of (48, 32) is the next cell
    // diagonally, at about 34 degrees, and gives 1 for both. A NaN height counts as no change of
    // row when walking, so 48 across still gives 2, but it has no angle and facing gives 8.
    for (const Case& c :
         {Case{0, 0, 7, 7}, Case{10, 10, 7, 1}, Case{48, 32, 1, 1}, Case{48, 0, 2, 2}, Case{-48, 0, 6, 6},
          Case{0, 32, 0, 0}, Case{0, -32, 4, 4}, Case{-48, -32, 5, 5}, Case{0, kNaN, 7, 8}, Case{48, kNaN, 2, 8}}) {
        const engine::Vector3 target{centre.x + c.dx, centre.y + c.dy, 0};
        EXPECT_EQ(action->getDirection(cell, target), c.walk) << c.dx << ", " << c.dy;
        EXPECT_EQ(action->GetAttackDirection(cell, target), c.face) << c.dx << ", " << c.dy;
    }
}

TEST(ModelTools, FillTheFramesPerSecondOfEachKindThatHasATable) {
    const auto& tables = CSMisc::partsFPS;
    for (const int kind :
         {EAvatarType::Player, EAvatarType::Monster, EAvatarType::NPC, EAvatarType::Pet, EAvatarType::FakeNPC}) {
        CSModelTools::InitAnimationFPS(kind);
    }
    // Lists a kind's rates for motions 0 to 15, so the position in the expected lists is the
    // motion's number.
    const auto Row = [&](int kind) {
        std::vector<int> values;
        values.reserve(16);
        for (int motion = 0; motion < 16; ++motion) values.push_back((*(*tables)[kind])[motion]);
        return values;
    };
    EXPECT_THAT(Row(EAvatarType::Player), testing::ElementsAre(0, 6, 11, 8, 12, 0, 12, 10, 12, 8, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(Row(EAvatarType::Monster), testing::ElementsAre(0, 5, 11, 6, 0, 0, 12, 0, 10, 10, 10, 10, 10, 0, 0, 0));
    EXPECT_THAT(Row(EAvatarType::Pet), testing::ElementsAre(0, 5, 11, 10, 0, 0, 12, 0, 10, 10, 10, 10, 10, 11, 0, 5));
    EXPECT_THAT(Row(EAvatarType::NPC), testing::Each(6));
    EXPECT_FALSE(tables->ContainsKey(EAvatarType::FakeNPC)) << "a kind without a table gets none";
    // Sixteen is one past the last motion listed above; it gives 0 and does not read beyond the
    // table.
    EXPECT_EQ(CSModelTools::GetPetFps(16), 0);
    EXPECT_EQ(CSModelTools::GetPlayerFps(0), 0);
    // The tables are static and outlive this test, so their rows are emptied again. The fake NPC
    // is left out because it has no row to clear.
    for (const int kind : {EAvatarType::Player, EAvatarType::Monster, EAvatarType::NPC, EAvatarType::Pet}) {
        (*tables)[kind]->Clear();
    }
}

/// Loaders whose requests find no files: every load fails, and so is done.
class PartLoader : public GameFixture {
protected:
    /// The bundle and asset asked for a slot, or "none". The folder goes by the resource type.
    static std::string Asked(const ModelLoadBase& loader, int slot) {
        // The bundle name is the model id times 100 plus the motion, and the asset name is the
        // direction. Id 10 in motion 3 and direction 0 reads "1003/0".
        const Ref<CSResoureAsset> asset = loader.GetAsset(slot);
        return asset ? asset->FileName + "/" + asset->AssetName() : "none";
    }

    Ref<CSAction> ActionOf(int motion, int direction) const {
        auto action = New<CSAction>();
        action->Motion(motion);
        action->Direction(direction);
        return action;
    }

    int finished = 0;
    // Runs once for each finished batch, not for each part, so finished counts batches.
    ModelLoadBase::FinishCallBack count = [this](const Ref<ModelLoadBase>&) { ++finished; };
};

TEST_F(PartLoader, EachKindAsksForItsOwnPartsInEachMotion) {
    auto parts = New<ModelLoadParts>();
    // Each id differs, so the bundle name shows which one a slot took: 40 turns up as 4004 for the
    // hair and 50 as 5001 for the wing.
    parts->Init(10, 20, 30, 40, 50, 0, 60);

    const auto monster = New<MonsterModelLoad>();
    monster->UpdateModel(ActionOf(CSMotion::Dead, 6), parts, count);
    // A dead body is asked for in direction 0 whatever way it faces, while the wing keeps
    // direction 6 and uses motion 1, the standing one.
    EXPECT_EQ(Asked(*monster, ModelStructure::Body), "1003/0");
    EXPECT_EQ(Asked(*monster, ModelStructure::Wing), "5001/6");
    for (const int slot :
         {ModelStructure::Weapon, ModelStructure::Hair, ModelStructure::Mount, ModelStructure::Reserved}) {
        EXPECT_EQ(Asked(*monster, slot), "none") << slot;
    }
    EXPECT_EQ(monster->BodyResType(), 2);

    const auto player = New<PlayerModelLoad>();
    const auto mainPlayer = New<MainPlayerModelLoad>();
    player->UpdateModel(ActionOf(CSMotion::Mining, 2), parts, count);
    mainPlayer->UpdateModel(ActionOf(CSMotion::Mining, 2), parts, count);
    // Both loaders get the same ids and action, but only the main player's asks for hair while
    // mining.
    EXPECT_EQ(Asked(*player, ModelStructure::Hair), "none");
    EXPECT_EQ(Asked(*mainPlayer, ModelStructure::Hair), "4004/2");
    EXPECT_EQ(Asked(*player, ModelStructure::Wing), "5001/2");

    // With no body id and only the sixth value set, another player takes its body from that value,
    // 5 * 100 + 2 for running. The main player's loader asks for no body.
    parts->Init(0, 0, 0, 0, 0, 5, 0);
    player->UpdateModel(ActionOf(CSMotion::Run, 1), parts, count);
    mainPlayer->UpdateModel(ActionOf(CSMotion::Run, 1), parts, count);
    EXPECT_EQ(Asked(*player, ModelStructure::Body), "502/1");
    EXPECT_EQ(Asked(*mainPlayer, ModelStructure::Body), "none");
    player->Destroy();
    mainPlayer->Destroy();
    monster->Destroy();
}

TEST_F(PartLoader, AnNpcAsksForItsBodyAPetAsAMonsterDoesAndATriggerForNothing) {
    auto parts = New<ModelLoadParts>();
    parts->Init(10, 20, 30, 40, 50, 0, 60);
    const int slots[] = {ModelStructure::Body,  ModelStructure::Weapon, ModelStructure::Hair,
                         ModelStructure::Mount, ModelStructure::Wing,   ModelStructure::Reserved};

    const auto npc = New<NpcModelLoad>();
    npc->UpdateModel(ActionOf(CSMotion::Run, 2), parts, count);
    EXPECT_EQ(Asked(*npc, ModelStructure::Body), "1002/2");
    // The name alone would look the same for a monster, so the resource type, which chooses the
    // folder, is checked as well.
    EXPECT_EQ(npc->GetAsset(ModelStructure::Body)->ResType(), ResourceType::NpcAtlas);
    for (const int slot : slots) {
        if (slot != ModelStructure::Body) {
            EXPECT_EQ(Asked(*npc, slot), "none") << slot;
        }
    }

    const auto pet = New<PetModelLoad>();
    pet->UpdateModel(ActionOf(CSMotion::Dead, 6), parts, count);
    EXPECT_EQ(Asked(*pet, ModelStructure::Body), "1003/0");
    EXPECT_EQ(pet->GetAsset(ModelStructure::Body)->ResType(), ResourceType::MonsterAtlas);
    EXPECT_EQ(Asked(*pet, ModelStructure::Wing), "5001/6");
    EXPECT_EQ(Asked(*pet, ModelStructure::Weapon), "none");
    EXPECT_EQ(pet->BodyResType(), 0) << "a pet does not keep the type it fell back to";

    const auto trigger = New<TriggerModelLoad>();
    trigger->UpdateModel(ActionOf(CSMotion::Stand, 4), parts, count);
    for (const int slot : slots) EXPECT_EQ(Asked(*trigger, slot), "none") << slot;

    // The failed loads are done, so the NPC's and the pet's batches end; the trigger's empty one never does.
    EXPECT_TRUE(RunUntil([&] {
        // The three loaders have different types; converting each to the base reference lets one
        // list hold them. A batch is reported only from Update, so each loader is updated on every
        // try.
        for (const Ref<ModelLoadBase>& loader :
             {Ref<ModelLoadBase>(npc), Ref<ModelLoadBase>(pet), Ref<ModelLoadBase>(trigger)}) {
            loader->Update();
        }
        return finished == 2;
    }));
    // Gives the trigger a few more frames and one more update, in which a late report would raise
    // the count to 3.
    RunFrames(5);
    trigger->Update();
    EXPECT_EQ(finished, 2);
    npc->Destroy();
    pet->Destroy();
    trigger->Destroy();
}

TEST_F(PartLoader, ABatchTellsOnceWhenAllIsDoneAndABatchThatItsCallbackStartsIsKept) {
    const auto loader = New<MonsterModelLoad>();
    const auto action = ActionOf(CSMotion::Stand, 4);
    int first = 0;
    // This callback belongs to the first batch alone. It starts the next one with the plain
    // counter, so first and finished tell the two batches apart.
    loader->UpdateModel(action, 10, 20, 20, [&](const Ref<ModelLoadBase>& done) {
        ++first;
        // The same model in two slots: only the first gets it.
        EXPECT_EQ(Asked(*done, ModelStructure::Weapon), "2001/4");
        EXPECT_EQ(Asked(*done, ModelStructure::Hair), "none");
        // A failed load counts as done but leaves no atlas.
        EXPECT_FALSE(done->GetAtlas(ModelStructure::Body));
        // Starts a batch from inside the report of the last one. The loader must not clear its
        // requests or its callback after this returns, or the new batch would be lost.
        done->UpdateModel(action, 10, count);
    });
    EXPECT_TRUE(RunUntil([&] {
        loader->Update();
        // Waits for the second batch, which can end only if the one started in the callback was
        // kept.
        return finished > 0;
    }));
    EXPECT_EQ(first, 1);
    // A batch that has been reported stays quiet on further updates.
    loader->Update();
    EXPECT_EQ(finished, 1);

    loader->UpdateModel(action, 11, count);
    const Ref<CSResoureAsset> asked = loader->GetAsset(ModelStructure::Body);
    // Giving up the batch also gives up its report: thirty frames later an update still leaves the
    // count at 1.
    loader->Release();
    RunFrames(30);
    loader->Update();
    EXPECT_EQ(finished, 1);

    // The same ids again come from the cache, done already: the batch tells on the first update.
    loader->UpdateModel(action, 11, count);
    // The same object, not just the same name, shows that the request was answered from the cache.
    // No world frame is run before the update below.
    EXPECT_EQ(loader->GetAsset(ModelStructure::Body), asked);
    loader->Update();
    EXPECT_EQ(finished, 2);

    // A dictionary of directions, as the scripts index it: what was stored, and null for a direction without one.
    const auto directions = New<ModelDirectionDictionary>();
    directions->Item(CSDirection::Left, asked);
    EXPECT_EQ(directions->Item(CSDirection::Left), asked);
    EXPECT_FALSE(directions->Item(CSDirection::Up));
    loader->Destroy();
}

}  // namespace
}  // namespace qv::test

/*
 * Drives skills frame by frame and checks when their stages begin, where they stand and which
 * objects survive a rebinding or a destruction. Tests bind a row to an object, fetch stage effects
 * through Stage and measure game time with TimeWhen, allowing for a frame or so, since a change is
 * noticed at the end of a frame. Rows are often edited after binding, because the skill reads the
 * same row object that the table holds. The last two tests need no world: they check how placement
 * texts are parsed and how layers map to materials.
 */
#include <gmock/gmock.h>

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/audio/audio_data.h"
#include "avatar/audio/cs_audio_mgr.h"
#include "avatar/control/controller.h"
#include "avatar/model/cs_model.h"
#include "avatar/skills/cs_skill_behaviour.h"
#include "avatar/skills/cs_skill_effect_multi.h"
#include "avatar/skills/cs_skill_stage_kinds.h"
#include "avatar/skills/skill_effect_kinds.h"
#include "core/avatar_kinds.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/grid/cs_cell.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/px_base_frame.h"
#include "skill_fixture.h"
#include "support/bundle_writer.h"
#include "support/sounds.h"
#include "tables/core/model_tables.h"
#include "tables/core/skill_tables.h"
#include "tables/schema/models.proto.h"
#include "tables/schema/skills.proto.h"
#include "tables/schema/values.proto.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

using Group = CSSkillEffectMultiGroup;

constexpr engine::Color32 kRed{220, 30, 30, 255};
constexpr engine::Color32 kBlue{30, 30, 220, 255};

Ref<TABLE::IntList> IntsOf(std::initializer_list<int> values) {
    auto list = New<TABLE::IntList>();
    for (const int value : values) list->list()->Add(value);
    return list;
}

// The position in the list is the number of the combo step. An id may occur twice, which gives two
// steps with the same row.
Ref<TABLE::IntListJingHao> ComboOf(std::initializer_list<int> ids) {
    auto combo = New<TABLE::IntListJingHao>();
    for (const int id : ids) combo->list()->Add(id);
    return combo;
}

// Adds a driven audio device to the fixture, with helpers to measure game time and enter sounds
// and rows.
class SkillPlayback : public SkillFixture {
protected:
    SkillPlayback() {
        // The device moves on by one step with each frame, so sounds play and end in step with the
        // game's time.
        world.onFrameEnd += [this] { device.Advance(kStep); };
    }

    /// Steps frames until the condition holds, and gives the game time at which it first did; -1 if it never does.
    float TimeWhen(const Callback<bool()>& condition, double within = 5) {
        // The limit counts game time, not real time.
        const float end = engine::Time::Now() + static_cast<float>(within);
        while (engine::Time::Now() < end) {
            // A frame runs before the first check, so a condition that already holds is reported
            // one step after the call.
            RunFrames();
            if (condition()) return engine::Time::Now();
        }
        return -1;
    }

    /// A sound-table row of that id, with its clip.
    static void PutSound(int id, const std::string& clip) {
        auto row = New<TABLE::AUDIO>();
        row->id(id);
        row->type(EAudioType::SkillEffect);
        row->volume(100);
        row->resourcePath(clip);
        AudioTableManager::Instance()->dic->Set(id, row);
        // The clip lasts one second, so it is still playing when a test counts it right after it
        // starts.
        PutClip(clip, Tone(440, 1));
    }

    /// A row of a flash (model 500) and a hit (600) of `frames` frames each, with their atlases.
    Ref<TABLE::SKILLEFFECT> AddFlashAndHit(int id, int frames) {
        // The caller gets the row back to set further fields, and does so before binding it.
        Ref<TABLE::SKILLEFFECT> row = AddSkill(id);
        row->model(500);
        row->frame(frames);
        row->model2(600);
        row->frame2(frames);
        PutSkillAtlas("500_0", {"flash", {kRed}, 4, 16, 16});
        PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
        return row;
    }

    engine::AudioDevice device{engine::AudioMode::Driven};
};

TEST_F(SkillPlayback, ACastFacingLeftLoadsTheMirroredAtlasAndItsStagesAndHitSoundFollowAtTheTablesPercentages) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Left);
    Avatar& target = AddPlayer(8, 1, CSDirection::Right);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(10);
    row->model(500);
    row->modelframelist(IntsOf({1}));
    row->scale(150);
    // Four frames at 10 a second make the flash last 0.4 s.
    row->frame(4);
    row->zhenlv(10);
    // A percentage of the caster's attack time: 50 starts the flash halfway through it.
    row->delay(50);
    row->xuanzhuan(8);
    row->model2(600);
    row->frame2(4);
    row->zhenlv2(10);
    // A percentage too, but of the flash's duration: half of 0.4 s is 0.2 s.
    row->delay2(50);
    row->hitAudio(7);
    PutSkillAtlas("500_2", {"flash", {kRed}, 4, 16, 16});
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    PutSound(7, "hit");

    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(10, nullptr, caster.object, caster.controller);
    ASSERT_TRUE(skill);
    const float attack = caster.controller->AttackActionTime();
    ASSERT_GT(attack, 0);
    const float cast = engine::Time::Now();
    skill->Play(0, caster.controller, target.controller);

    const Ref<CSSkillEffect> flash = Stage(skill, Group::Start);
    const Ref<CSSkillEffect> hit = Stage(skill, Group::End);
    // Facing left, it is drawn from the right-facing atlas, mirrored at the row's scale.
    EXPECT_EQ(flash->Go->GetTransform()->LocalScale(), engine::Vector3(-1.5f, 1.5f, 1.5f));
    // This is the first atlas put, 500_2, although the caster faces left.
    EXPECT_EQ(flash->Animation->Sprite->getAtlas(),
              As<engine::SceneObject>(atlases[0]->MirrorObj)->FindComponent<widgets::UIAtlas>());
    // The hit's row fields name no scale and no list of facings, so it is neither enlarged nor
    // mirrored.
    EXPECT_EQ(hit->Go->GetTransform()->LocalScale(), engine::Vector3(1));

    // The animation has a start callback while it waits and loses it on beginning, so its absence
    // marks the first moment of play.
    const float began = TimeWhen([&] { return !flash->Animation->FrameAni->onStart; });
    EXPECT_NEAR(began - cast, attack * 0.5f, 1.5 * kStep);
    // The flash has just begun, so neither the hit nor its sound may be there yet.
    EXPECT_FALSE(hit->Go->ActiveSelf());
    EXPECT_EQ(CSAudioMgr::Instance()->GetAudioNum("hit"), 0);

    // The hit begins half the flash's 0.4 s later, on its target, with its sound.
    const float struck = TimeWhen([&] { return hit->Go->ActiveSelf(); });
    EXPECT_NEAR(struck - began, 0.2f, 1.5 * kStep);
    EXPECT_EQ(CSAudioMgr::Instance()->GetAudioNum("hit"), 1);
    const engine::Vector3 onTarget = target.controller->getRealPosition2();
    EXPECT_NEAR(hit->Go->GetTransform()->Position().x, onTarget.x, 0.01f);
    // The hit stands 36 above the target's position, for a player with the fixture's default model
    // height of 60.
    EXPECT_NEAR(hit->Go->GetTransform()->Position().y, onTarget.y + 36, 0.01f);
    // A sound still playing at teardown keeps its pool item, which keeps it.
    CSAudioMgr::Instance()->ClearOnReturn();
}

// An unknown main id fails the whole binding, while an unknown id within a combo costs just its
// own step.
TEST_F(SkillPlayback, BindingRefusesWhatItCannotPlayAndACombiningGroupWithoutARowPlaysNothing) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    Avatar& target = AddPlayer(5, 1, CSDirection::Down);
    AddSkill(10)->model(0);
    AddSkill(11)->model(0);
    EXPECT_FALSE(CSSkillBehaviour::Binding(0, nullptr, caster.object, caster.controller));
    EXPECT_FALSE(CSSkillBehaviour::Binding(10, nullptr, nullptr, caster.controller));
    EXPECT_FALSE(CSSkillBehaviour::Binding(99, nullptr, caster.object, caster.controller));
    // A refused binding leaves no component behind on the object.
    EXPECT_FALSE(caster.object->FindComponent<CSSkillBehaviour>());

    const Ref<CSSkillBehaviour> skill =
        CSSkillBehaviour::Binding(10, ComboOf({10, 99, 11}), caster.object, caster.controller);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->dic->Count(), 3);
    EXPECT_TRUE(skill->dic->GetOrDefault(0)->skillEffect);
    EXPECT_FALSE(skill->dic->GetOrDefault(1)->skillEffect);
    EXPECT_EQ(skill->dic->GetOrDefault(1)->Item(Group::Start)->mList->Count(), 0);
    // Valid steps here are 0 to 2, so these are the nearest numbers on either side. Playing them
    // must set no step's target.
    for (const int step : {-1, 3}) {
        skill->Play(step, caster.controller, target.controller);
        for (const auto& group : *skill->dic) EXPECT_FALSE(group.Value->Target()) << step;
    }
    // The step without a row has no effects to play.
    for (int stage = Group::Start; stage <= Group::EndFoot; ++stage)
        EXPECT_EQ(skill->dic->GetOrDefault(1)->Item(stage)->mList->Count(), 0) << stage;
    skill->Play(2, caster.controller, target.controller);
    EXPECT_EQ(skill->dic->GetOrDefault(2)->Target(), target.controller);
    // Playing one step leaves the target of the others unset.
    EXPECT_FALSE(skill->dic->GetOrDefault(0)->Target());
}

// Covers placement in mode 1: the points decide where and when each hit appears, and the given
// target is dropped.
TEST_F(SkillPlayback, PointPlacedHitsPlayBesideTheCasterOneAfterAnotherAndNoneNeedingATarget) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    Avatar& target = AddPlayer(9, 1, CSDirection::Down);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(20);
    row->model2(600);
    row->frame2(4);
    // The count comes first and the mode second: three effects in mode 1.
    row->mType("3#1");
    // Each point is time, x, y and length, with 5000 to the second. From a caster at (3, 1) the
    // second point, 2500#2#0#0, gives cell (5, 1) after 0.5 s.
    row->mPoint("0#1#0#0,2500#2#0#0,5000#3#0#0");
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(20, nullptr, caster.object, caster.controller);
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->dic->GetOrDefault(0)->Item(Group::End)->mList->Count(), 3);
    // Of several placed effects only those that fly get the flight speed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Stage(skill, Group::End, i)->mSpeed, 0) << i;
        EXPECT_EQ(Stage(skill, Group::Move, i)->mSpeed, 2) << i;
    }

    const float cast = engine::Time::Now();
    skill->Play(0, caster.controller, target.controller);
    // A target was passed to Play, yet the step holds none afterwards.
    EXPECT_FALSE(skill->dic->GetOrDefault(0)->Target());
    for (int i = 0; i < 3; ++i) {
        const Ref<CSSkillEffect> hit = Stage(skill, Group::End, i);
        ASSERT_TRUE(hit->AttackPosition);
        EXPECT_EQ(PlaceOf(hit->AttackPosition), Place(4 + i, 1));
        const float shown = TimeWhen([&] { return hit->Go->ActiveSelf(); }, 2);
        // Each time is measured from the cast, not from the hit before: 0, 0.5 and 1 s.
        EXPECT_NEAR(shown - cast, 0.5f * static_cast<float>(i), 1.5 * kStep) << i;
        EXPECT_NEAR(hit->Go->GetTransform()->Position().x, CellAt(4 + i, 1)->WorldPosition().x, 0.01f);
    }

    // A hit that needs a target avatar has none: the placement cleared it.
    row->targetType2(SkillEffectTargetType::TARGET);
    // The last hit starts after 1 s, so two seconds let the first cast run out before the next
    // one.
    RunFor(2);
    skill->Play(0, caster.controller, target.controller);
    // Longer than the last point's 1 s, so each of the three has had its turn and stayed hidden.
    RunFor(1.5);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Stage(skill, Group::End, i)->Go->ActiveSelf()) << i;
}

TEST_F(SkillPlayback, APlacementCountOfNoneOrLessPlaysTheOneHitOnTheTarget) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    Avatar& target = AddPlayer(9, 1, CSDirection::Down);
    AwaitLooks();
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    int id = 60;
    // The counts read from these are 0, 0 for the text that is no number, and -2. The points set
    // below are then ignored.
    for (const char* text : {"0", "x#2", "-2#1"}) {
        const Ref<TABLE::SKILLEFFECT> row = AddSkill(++id);
        row->model2(600);
        row->frame2(4);
        row->mType(text);
        row->mPoint("0#1#0#0,2500#2#0#0");
        const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(id, nullptr, caster.object, caster.controller);
        ASSERT_TRUE(skill) << text;
        ASSERT_EQ(skill->dic->GetOrDefault(0)->Item(Group::End)->mList->Count(), 1) << text;
        skill->Play(0, caster.controller, target.controller);
        const Ref<CSSkillEffect> hit = Stage(skill, Group::End);
        // A single hit gets the flight speed, unlike the several placed hits, whose speed is 0.
        EXPECT_EQ(hit->mSpeed, 2) << text;
        EXPECT_EQ(PlaceOf(hit->AttackPosition), Place(9, 1)) << text;
        EXPECT_GT(TimeWhen([&] { return hit->Go->ActiveSelf(); }, 2), 0) << text;
        EXPECT_NEAR(hit->Go->GetTransform()->Position().x, target.controller->getRealPosition2().x, 0.01f) << text;
        // Ends this cast before the next round binds another row to the same object.
        skill->Stop();
    }
}

// Binding makes the step's effects anew, whereas UpdateBinding keeps those that still have a place
// and drops the rest.
TEST_F(SkillPlayback, ARebindingToOneHitLetsTheOtherPlacedHitsGo) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    Avatar& target = AddPlayer(9, 1, CSDirection::Down);
    AwaitLooks();
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    const Ref<TABLE::SKILLEFFECT> placed = AddSkill(70);
    placed->model2(600);
    placed->frame2(40);
    placed->mType("3#1");
    // The times are all 0, so the three hits show together and can be caught while they play.
    placed->mPoint("0#1#0#0,0#2#0#0,0#3#0#0");
    Ref<CSSkillEffect> earlier;
    for (const char* text : {"", "0"}) {
        // A new row replaces the one entered under 71 in the round before.
        const Ref<TABLE::SKILLEFFECT> single = AddSkill(71);
        single->model2(600);
        single->frame2(40);
        single->mType(text);
        const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(70, nullptr, caster.object, caster.controller);
        ASSERT_TRUE(skill);
        // Bound again, the step makes its effects anew, and the one it had goes.
        if (earlier) {
            EXPECT_NE(Stage(skill, Group::End), earlier);
            // The replaced effect's object is gone after the next frame, not at once.
            RunFrames();
            EXPECT_FALSE(earlier->Go) << text;
        }
        skill->Play(0, caster.controller, target.controller);
        RunFrames(3);
        std::vector<Ref<CSSkillEffect>> hits;
        hits.reserve(3);
        for (int i = 0; i < 3; ++i) hits.push_back(Stage(skill, Group::End, i));
        // The references are collected beforehand, as the rebinding takes two of them out of the
        // list.
        for (const Ref<CSSkillEffect>& hit : hits) ASSERT_TRUE(hit->Go->ActiveSelf()) << text;

        // Caught while they play, the hits that the new row has no place for leave the scene.
        CSSkillBehaviour::UpdateBinding(71, nullptr, caster.object, caster.controller, skill);
        ASSERT_EQ(skill->dic->GetOrDefault(0)->Item(Group::End)->mList->Count(), 1) << text;
        // The first hit survives as the same object, while the two behind it are dropped.
        EXPECT_EQ(Stage(skill, Group::End), hits[0]) << text;
        RunFrames();
        EXPECT_FALSE(hits[1]->Go) << text;
        EXPECT_FALSE(hits[2]->Go) << text;
        skill->Play(0, caster.controller, target.controller);
        // The kept hit no longer uses its point, which gave (4, 1), but goes to the target.
        EXPECT_EQ(PlaceOf(hits[0]->AttackPosition), Place(9, 1)) << text;
        skill->Stop();
        earlier = hits[0];
    }
}

TEST_F(SkillPlayback, ARebindingGivesAStepThatHadNoRowItsEffects) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    Avatar& target = AddPlayer(9, 1, CSDirection::Down);
    AwaitLooks();
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    AddSkill(80)->model2(600);
    const Ref<CSSkillBehaviour> skill =
        CSSkillBehaviour::Binding(80, ComboOf({80, 81}), caster.object, caster.controller);
    ASSERT_TRUE(skill);
    // The group is held across the rebinding, which fills it in place and does not put another in
    // the dictionary.
    const Ref<CSSkillEffectMultiGroup> second = skill->dic->GetOrDefault(1);
    EXPECT_EQ(second->Item(Group::End)->mList->Count(), 0);

    // The row for step 1 appears after the binding, so that step starts without effects.
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(81);
    row->model2(600);
    row->frame2(4);
    CSSkillBehaviour::UpdateBinding(80, ComboOf({80, 81}), caster.object, caster.controller, skill);
    // Each stage gets one effect, even those for which the row names no model.
    for (int stage = Group::Start; stage <= Group::EndFoot; ++stage)
        ASSERT_EQ(second->Item(stage)->mList->Count(), 1) << stage;
    skill->Play(1, caster.controller, target.controller);
    const Ref<CSSkillEffect> hit = second->Item(Group::End)->mList->Item(0);
    // The object is tested first, as the effect may not have one yet.
    EXPECT_GT(TimeWhen([&] { return hit->Go && hit->Go->ActiveSelf(); }, 2), 0);
}

TEST_F(SkillPlayback, AStageCallbackThatTakesAwayItsEffectsAndTheBoundObjectEndsThatFrameSafely) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    AwaitLooks();
    // The delay keeps the flash from beginning within Play, which leaves time to replace its start
    // callback.
    AddFlashAndHit(90, 4)->delay(50);
    const auto bound = New<engine::SceneObject>("bound");
    // Two steps with the same row: once the handler has removed step 0, the walk over the steps
    // still has another ahead.
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(90, ComboOf({90, 90}), bound, caster.controller);
    ASSERT_TRUE(skill);
    skill->Play(0, caster.controller, nullptr);
    const Ref<PXBaseFrame> player = Stage(skill, Group::Start)->Animation->FrameAni;
    ASSERT_TRUE(player->onStart);
    // As a script's handler may: the stage's effects, and then the skill's object, go while the skill steps them.
    const Weak<engine::SceneObject> weak = bound;
    const Weak<CSSkillBehaviour> weakSkill = skill;
    const Weak<CSSkillEffectMultiBase> flashes = skill->dic->GetOrDefault(0)->Item(Group::Start);
    player->onStart = [weak, weakSkill, flashes] {
        // The handler goes from the inside out: first the list being stepped, then the step being
        // walked, then the object that carries the skill.
        flashes.Lock()->mList = New<CSBetterList<Ref<CSSkillEffect>>>();
        weakSkill.Lock()->dic->Remove(0);
        engine::DestroyImmediately(weak.Lock());
    };
    // A reference to a destroyed object tests as false, although this variable still holds it.
    EXPECT_GT(TimeWhen([&] { return !bound; }, 2), 0);
    EXPECT_FALSE(skill);
    // The walk over the steps, changed under it, stops there.
    EXPECT_THAT(log.TakeExceptions(), testing::ElementsAre(testing::HasSubstr("changed while it was being walked")));
    // Two more frames show that nothing goes on stepping the destroyed skill.
    RunFrames(2);
}

// The effects hang under the scene's anchors and not under the bound object, so they do not fall
// with its children: the skill has to take them along.
TEST_F(SkillPlayback, EffectsHangingUnderTheSkillAnchorsGoWithTheirSkill) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    AwaitLooks();
    // With 40 frames the flash is still playing when the skill is destroyed.
    AddFlashAndHit(95, 40)->startFollowType(1);
    const auto bound = New<engine::SceneObject>("bound");
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(95, nullptr, bound, caster.controller);
    ASSERT_TRUE(skill);
    skill->Play(0, caster.controller, nullptr);
    RunFrames(3);
    const Ref<CSSkillEffect> flash = Stage(skill, Group::Start);
    const Ref<CSSkillEffect> hit = Stage(skill, Group::End);
    // Another player's flash stays where it was cast, in the scene; parked, the hit waits under the pool anchor.
    EXPECT_EQ(flash->Go->GetTransform()->Parent(), root->SkillAnchor());
    skill->RemoveAttach();
    EXPECT_EQ(hit->Go->GetTransform()->Parent(), root->SkillPoolAnchor());

    // This destruction is not immediate, hence the frames before the checks.
    engine::Destroy(bound);
    RunFrames(2);
    EXPECT_FALSE(skill);
    EXPECT_FALSE(flash->Go);
    EXPECT_FALSE(hit->Go);
}

// The extreme values would overflow when added to the caster's cell: 3 + 2147483647 does not fit
// an int. Such a point has to yield no cell.
TEST_F(SkillPlayback, PointsFarBeyondTheMapAimAtNoCell) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(21);
    row->model2(600);
    row->model3(600);
    // In line mode the flights cover their length from their points.
    row->mType("3#3");
    // The largest int stands in x, then in y, then in the length. The third point itself is an
    // ordinary one, a cell to the right of the caster.
    row->mPoint("0#2147483647#0#0,0#0#2147483647#0,0#1#0#2147483647");
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(21, nullptr, caster.object, caster.controller);
    ASSERT_TRUE(skill);
    const Ref<CSSkillEffectMultiGroup> group = skill->dic->GetOrDefault(0);
    // The two stages are played directly, without Play on the skill, as just the cells they choose
    // matter here.
    group->Item(Group::End)->Play(0);
    group->Item(Group::Move)->Play(0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Stage(skill, Group::End, i)->AttackPosition) << i;
        EXPECT_FALSE(Stage(skill, Group::Move, i)->StartPosition) << i;
        EXPECT_FALSE(Stage(skill, Group::Move, i)->AttackPosition) << i;
    }
    // The hit ignores the length and lands on the point. The flight can start there too, but its
    // far end lies beyond the map.
    EXPECT_EQ(PlaceOf(Stage(skill, Group::End, 2)->AttackPosition), Place(4, 1));
    EXPECT_EQ(PlaceOf(Stage(skill, Group::Move, 2)->StartPosition), Place(4, 1));
    EXPECT_FALSE(Stage(skill, Group::Move, 2)->AttackPosition);
}

// The estimate that times the hit leaves out the attack speed, while the flight itself includes
// it.
TEST_F(SkillPlayback, AFlightAtAttackSpeedArrivesSoonerThanTheEstimateThatTimesItsHits) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Right, 0);
    Avatar& target = AddPlayer(9, 1, CSDirection::Down, 0);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(30);
    row->model3(700);
    row->frame3(4);
    row->xuanzhuan3(2);
    row->model2(600);
    row->frame2(4);
    // Half the estimated flight: 48 / 2 = 24 s, so the hit comes 12 s after take-off.
    row->delay2(50);
    PutSkillAtlas("700_0", {"bolt", {kRed}, 4, 8, 8});
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    // Raises the flight's speed from 2 to 2 * 1.25 = 2.5 units a second.
    caster.controller->attackSpeedFactor = 1.25f;
    // This cell takes precedence over the target at (9, 1), which shortens the flight to one cell
    // of 48 units.
    caster.controller->skillTargetCoord = CellAt(4, 1);
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(30, nullptr, caster.object, caster.controller);
    ASSERT_TRUE(skill);

    skill->Play(0, caster.controller, target.controller);
    const auto bolt = As<CSSkillMoveEffect>(Stage(skill, Group::Move));
    const Ref<CSSkillEffect> hit = Stage(skill, Group::End);
    const float flying = TimeWhen([&] { return bolt->isMove; });
    ASSERT_GT(flying, 0);
    // Facing its point straight to the right, turned by two steps of 45 degrees.
    RunFrames();
    EXPECT_NEAR(bolt->Go->GetTransform()->EulerAngles().z, 90, 0.01f);
    // 48 units: estimated at 2 a second, flown at 2.5.
    const float struck = TimeWhen([&] { return hit->Go->ActiveSelf(); }, 30);
    EXPECT_NEAR(struck - flying, 12, 2 * kStep);
    EXPECT_EQ(PlaceOf(hit->AttackPosition), Place(4, 1));
    const float landed = TimeWhen([&] { return !bolt->isMove; }, 30);
    EXPECT_NEAR(landed - flying, 48 / 2.5f, 3 * kStep);
    // The bolt hides itself on landing, well after the hit has shown.
    EXPECT_FALSE(bolt->Go->ActiveSelf());

    // A script that takes the flight's speed away: it stays where it starts, and the hit is not held back for good.
    bolt->mSpeed = 0;
    skill->Play(0, caster.controller, target.controller);
    const float still = TimeWhen([&] { return bolt->isMove; });
    ASSERT_GT(still, 0);
    // With no speed the estimate is 0 rather than a division by zero, so half of it holds the hit
    // back by nothing.
    EXPECT_EQ(bolt->getEffectTime(), 0);
    const float hitAgain = TimeWhen([&] { return hit->Go->ActiveSelf(); });
    // If the hit did not appear, TimeWhen would give -1 and this check would fail too.
    EXPECT_NEAR(hitAgain - still, 0, 2 * kStep);
}

TEST_F(SkillPlayback, ARebindingToAStageWithoutAModelShowsNothingThere) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> first = AddSkill(40);
    first->model(500);
    first->frame(40);
    // Row 41 names no model for any stage.
    const Ref<TABLE::SKILLEFFECT> second = AddSkill(41);
    PutSkillAtlas("500_0", {"flash", {kRed}, 4, 16, 16});
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(40, nullptr, caster.object, caster.controller);
    skill->Play(0, caster.controller, nullptr);
    RunFrames(3);
    const Ref<CSSkillEffect> flash = Stage(skill, Group::Start);
    EXPECT_TRUE(flash->Go->ActiveSelf());

    // The same skill comes back, and the check after it shows that the flash object is reused as
    // well.
    EXPECT_EQ(CSSkillBehaviour::UpdateBinding(41, nullptr, caster.object, caster.controller, skill), skill);
    EXPECT_EQ(Stage(skill, Group::Start), flash);
    skill->Play(0, caster.controller, nullptr);
    RunFrames(3);
    // The 40 frames of the first cast have not run out, so the flash is hidden by the new cast and
    // not by its own end.
    EXPECT_FALSE(flash->Go->ActiveSelf());
    EXPECT_FALSE(flash->isPlaying());

    // Given a model again, it plays again on the same object.
    CSSkillBehaviour::UpdateBinding(40, nullptr, caster.object, caster.controller, skill);
    skill->Play(0, caster.controller, nullptr);
    RunFrames(3);
    EXPECT_TRUE(flash->Go->ActiveSelf());
}

// Two casts overlap their loads: the atlas for the latest facing has to win, whichever load
// finishes last.
TEST_F(SkillPlayback, AnAtlasOfAnEarlierFacingThatArrivesLateIsNotShown) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Right);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(50);
    row->model(500);
    row->modelframelist(IntsOf({1}));
    row->scale(100);
    row->frame(40);
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(50, nullptr, caster.object, caster.controller);
    // Each atlas gets its frames as it loads, just before the skill hears of it.
    const auto requested = [&](const std::string& name, const engine::Color32 colour) {
        Ref<CSResource> file = resources->GetRes(Versions::GetDownloadDataPath("Model/Skill/" + name));
        EXPECT_TRUE(file && !file->IsDone()) << name;
        // The lambda returns a value, so it cannot use an ASSERT. It passes the missing file on to
        // the assertion in the test body.
        if (!file) return file;
        file->onLoaded->AddFrontCallBack([name, colour](const Ref<CSResource>& res) {
            Dress(*As<engine::SceneObject>(res->MirrorObj), {name, {colour}, 4, 16, 16});
        });
        return file;
    };
    // The bundles are written but not loaded, unlike with PutSkillAtlas, so that both casts find
    // their atlas missing.
    for (const std::string name : {"500_2", "500_4"})
        WriteBundle(Versions::GetDownloadDataPath("Model/Skill/" + name), {{name + ".template", "{}"}});

    skill->Play(0, caster.controller, nullptr);
    const Ref<CSResource> right = requested("500_2", kRed);
    // The caster turns while the atlas for the right is still on its way, and the second cast asks
    // for another one.
    caster.model->setDirection(CSDirection::Down, false);
    skill->Play(0, caster.controller, nullptr);
    const Ref<CSResource> down = requested("500_4", kBlue);
    ASSERT_TRUE(right && down);
    // Both loads have to finish, or the late one would have had no chance to replace the right
    // atlas.
    ASSERT_TRUE(RunUntil([&] { return right->IsDone() && down->IsDone(); }));
    RunFrames(2);
    EXPECT_EQ(Stage(skill, Group::Start)->Animation->Sprite->getAtlas(),
              As<engine::SceneObject>(down->MirrorObj)->FindComponent<widgets::UIAtlas>());
}

TEST_F(SkillPlayback, ABeginDelayHoldsTheFlashBeforeItsPlayDelayStarts) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Down);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(90);
    row->model(500);
    row->frame(4);
    // Milliseconds, unlike the delay, which is a percentage of the attack time. The two add up:
    // 0.3 s hidden, then half the attack time before the animation moves.
    row->beginDelay(300);
    row->delay(50);
    PutSkillAtlas("500_0", {"flash", {kRed}, 4, 16, 16});
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(90, nullptr, caster.object, caster.controller);
    const float attack = caster.controller->AttackActionTime();
    const float cast = engine::Time::Now();
    skill->Play(0, caster.controller, nullptr);
    const Ref<CSSkillEffect> flash = Stage(skill, Group::Start);
    // During the begin delay the object is inactive, while during the play delay it is active but
    // its animation has not begun.
    EXPECT_FALSE(flash->Go->ActiveSelf());
    const float shown = TimeWhen([&] { return flash->Go->ActiveSelf(); });
    EXPECT_NEAR(shown - cast, 0.3f, 1.5 * kStep);
    const float began = TimeWhen([&] { return !flash->Animation->FrameAni->onStart; });
    // Measured from the moment it shows, not from the cast: the second delay starts when the first
    // one ends.
    EXPECT_NEAR(began - shown, attack * 0.5f, 1.5 * kStep);
}

TEST_F(SkillPlayback, AHitFollowsItsTargetOnlyWhenTheRowSaysSo) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Right, 0);
    Avatar& target = AddPlayer(8, 1, CSDirection::Left, 0);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(95);
    row->model2(600);
    // Long enough to keep the hit showing while the target moves.
    row->frame2(40);
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(95, nullptr, caster.object, caster.controller);
    const Ref<CSSkillEffect> hit = Stage(skill, Group::End);
    for (const int follow : {0, 200}) {
        // Set after the binding and read from the shared row. Any follow value but 0 would do for
        // the second round.
        row->beAttackDelayTime(follow);
        // Puts the target back, as the round before left it at (10, 1).
        target.controller->ChangePosition(8, 1);
        RunFrames();
        skill->Play(0, caster.controller, target.controller);
        RunFrames(3);
        ASSERT_TRUE(hit->Go->ActiveSelf()) << follow;
        target.controller->ChangePosition(10, 1);
        RunFrames(3);
        // Without following, the hit stays at cell 8, where the target was struck. With 200 it
        // goes along to cell 10.
        const float expected = CellAt(follow != 0 ? 10 : 8, 1)->WorldPosition().x;
        EXPECT_NEAR(hit->Go->GetTransform()->Position().x, expected, 0.01f) << follow;
    }
}

// A part that is no number reads as 0, and a part that is absent leaves the variable as it was.
TEST(SkillText, PlacementTextsParseLeniently) {
    struct Case {
        std::string_view text;
        int number;
        int mode;
    };
    // The starting values -1 and 7 tell the two apart: "4" has no mode and keeps the 7, while
    // "2#y" has an unreadable one and gives 0.
    for (const Case& c : {Case{"3#1", 3, 1}, Case{"4", 4, 7}, Case{"x#2", 0, 2}, Case{"2#y", 2, 0}}) {
        int number = -1;
        int mode = 7;
        SkillPlacementText::ReadType(c.text, number, mode);
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(mode, c.mode) << c.text;
    }
    std::vector<mPointData> points;
    // The empty entry between the commas still counts as a point, with zeros, so later points keep
    // their index. The last entry has a time alone, and its other fields are 0.
    SkillPlacementText::ReadPoints("2500#1#-2#3,,7", points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].time, 2500);
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(points[0].y, -2);
    EXPECT_EQ(points[0].mlength, 3);
    EXPECT_EQ(points[1].time, 0);
    EXPECT_EQ(points[2].time, 7);
    EXPECT_EQ(points[2].x, 0);
}

// Layers 5 and 9 get the normal material just as layer 0 does.
TEST(SkillText, LayersChooseTheirMaterials) {
    const std::pair<int, int> cases[] = {{0, EShareMatType::Normal},   {2, EShareMatType::ColorScreen},
                                         {3, EShareMatType::ColorAdd}, {5, EShareMatType::Normal},
                                         {6, EShareMatType::Blend},    {7, EShareMatType::AlphaBlend},
                                         {8, EShareMatType::Water},    {9, EShareMatType::Normal}};
    for (const auto& [layer, type] : cases) EXPECT_EQ(SkillEffectLayer::MaterialTypeOf(layer), type) << layer;
}

}  // namespace
}  // namespace qv::test

/*
 * Casts skills in the fixture's world, renders a frame and compares single pixels around cell
 * centres with the colours of the atlases. The players get a model height of 0, and the sampled
 * points are measured from the centres of their cells. Atlases are loaded before Play, and the
 * frame counts are long enough for the effects to be showing when the picture is taken. Each
 * picture is also saved as a PNG under the name given.
 */
#include <gmock/gmock.h>

#include "avatar/control/controller.h"
#include "avatar/skills/cs_skill_behaviour.h"
#include "avatar/skills/skill_effect_kinds.h"
#include "core/avatar_kinds.h"
#include "engine/image/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/world/transform.h"
#include "resources/cs_resource.h"
#include "scene/grid/cs_cell.h"
#include "scene/sprite/cs_share_material.h"
#include "skill_fixture.h"
#include "tables/core/skill_tables.h"
#include "tables/schema/skills.proto.h"
#include "tables/schema/values.proto.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

using engine::Color32;

// Has to match the grey that AddPlayer gives the body, or the checks for an uncovered body fail.
constexpr Color32 kBody{90, 90, 90, 255};

/// One row of the direction table for the model, for any facing, with that offset.
void OffsetModel(int model, int x, int y) {
    auto row = New<TABLE::SKILLDIRECTION>();
    auto positions = New<TABLE::IntList>();
    // The table stores offsets raised by 10000, so 48 is entered as 10048 and 0 as 10000.
    positions->list()->Add(x + 10000);
    positions->list()->Add(y + 10000);
    row->posList(positions);
    auto byDirection = New<SkillDirectionTableManager::RowsByDirection>();
    byDirection->Set(CSDirection::None, row);
    SkillDirectionTableManager::Instance()->modelDic->Set(model, byDirection);
}

using SkillPicture = SkillFixture;

TEST_F(SkillPicture, EachStageKindShowsWhereItBelongs) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Right, 0);
    Avatar& target = AddPlayer(10, 1, CSDirection::Left, 0);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(60);
    // The suffixes do not follow the order of play: the plain fields are the flash, 3 the flight,
    // 2 the hit and 4 the second hit.
    row->model(500);
    row->frame(40);
    row->cengji(2);
    row->xuanzhuan(8);
    row->model3(700);
    row->frame3(4);
    row->cengji3(2);
    row->xuanzhuan3(8);
    row->model2(600);
    row->frame2(40);
    row->cengji2(2);
    row->xuanzhuan2(8);
    row->model4(800);
    row->frame4(40);
    // One less than the others: the second hit lies behind the target's body, while the first hit
    // lies before it.
    row->cengji4(1);
    row->xuanzhuan4(8);
    // The flight sets out a cell ahead of the caster.
    OffsetModel(700, 48, 0);
    PutStageKindAtlases();
    const Ref<CSSkillBehaviour> skill = CSSkillBehaviour::Binding(60, nullptr, caster.object, caster.controller);
    ASSERT_TRUE(skill);
    skill->Play(0, caster.controller, target.controller);
    RunFor(0.5);
    const engine::Image image = Render();
    SavePng(image, "skill_stage_kinds");

    ExpectStageKindsWhereTheyBelong(image);
    // The bolt has barely left its cell; the hit is before the target, whose body shows past it.
    const engine::Vector2 from = CSCell::CentreOf(3, 1);
    const engine::Vector2 at = CSCell::CentreOf(10, 1);
    // The flash reaches 8 from the centre and the body 12 by 20, so (10, 15) is on the body and
    // off the flash.
    EXPECT_THAT(At(image, from.x + 10, from.y + 15), IsColor(kBody));
    // 8 to the right is past the hit, which reaches 4, but within the second hit, which reaches
    // 20. Grey here shows that the body covers the latter.
    EXPECT_THAT(At(image, at.x + 8, at.y), IsColor(kBody));
}

TEST_F(SkillPicture, ACastFacingLeftDrawsTheRightFacingAtlasMirrored) {
    Avatar& caster = AddPlayer(3, 1, CSDirection::Left, 0);
    AwaitLooks();
    const Ref<TABLE::SKILLEFFECT> row = AddSkill(80);
    row->model(500);
    auto frames = New<TABLE::IntList>();
    // With a 1 in this list the atlas is chosen by facing, and right has the suffix 2. Rows
    // without the list use the suffix 0 in these tests.
    frames->list()->Add(1);
    row->modelframelist(frames);
    row->scale(100);
    row->frame(40);
    row->cengji(2);
    row->xuanzhuan(8);
    // Its frames are red on their left half and blue on their right.
    PutSkillAtlas("500_2", {"arrow", {kFlash}, 4, 32, 16});
    const auto atlas = As<engine::SceneObject>(atlases.back()->MirrorObj)->FindComponent<widgets::UIAtlas>();
    // The four frames lie side by side in a strip of 128 by 16, matching the layout given to
    // PutSkillAtlas.
    engine::Image pixels(4 * 32, 16, kFlash);
    for (int frame = 0; frame < 4; ++frame) {
        for (int y = 0; y < 16; ++y) {
            // The right half of each frame: for frame 2 these are columns 80 to 95.
            for (int x = 16; x < 32; ++x) pixels.At(frame * 32 + x, y) = kHit;
        }
    }
    atlas->SpriteMaterial()->MainTexture(New<engine::Texture2D>(std::move(pixels), "arrow"));
    // The returned reference is dropped, as the component lives on the caster's object and plays
    // on.
    CSSkillBehaviour::Binding(80, nullptr, caster.object, caster.controller)->Play(0, caster.controller, nullptr);
    RunFor(0.2);
    const engine::Image image = Render();
    SavePng(image, "skill_mirrored");

    const engine::Vector2 centre = CSCell::CentreOf(3, 1);
    // 8 is the middle of each 16 wide half. Mirrored, the blue half comes to the left and the red
    // one to the right.
    EXPECT_THAT(At(image, centre.x - 8, centre.y), IsColor(kHit));
    EXPECT_THAT(At(image, centre.x + 8, centre.y), IsColor(kFlash));
}

TEST_F(SkillPicture, AnOverlayStageAddsItsColourToWhatLiesBehind) {
    Avatar& added = AddPlayer(3, 1, CSDirection::Down, 0);
    Avatar& normal = AddPlayer(6, 1, CSDirection::Down, 0);
    AwaitLooks();
    for (const int id : {70, 71}) {
        const Ref<TABLE::SKILLEFFECT> row = AddSkill(id);
        row->model(id == 70 ? 500 : 501);
        row->frame(40);
        row->cengji(2);
        row->xuanzhuan(8);
        // Apart from its model number, this is the one field in which the two rows differ.
        row->layer(id == 70 ? SkillEffectLayer::Overly : SkillEffectLayer::Normal);
    }
    // Added to the body's green it gives 90 + 120 = 210, which stays below 255, so no channel is
    // cut off.
    constexpr Color32 kGlow{0, 120, 0, 255};
    PutSkillAtlas("500_0", {"glow", {kGlow}, 4, 32, 16});
    PutSkillAtlas("501_0", {"glow", {kGlow}, 4, 32, 16});
    CSSkillBehaviour::Binding(70, nullptr, added.object, added.controller)->Play(0, added.controller, nullptr);
    CSSkillBehaviour::Binding(71, nullptr, normal.object, normal.controller)->Play(0, normal.controller, nullptr);
    RunFor(0.2);
    const engine::Image image = Render();
    SavePng(image, "skill_additive");

    // Over the grey body the added glow is brighter than the body in every channel it has; the plain one hides it.
    for (const int x : {3, 6}) {
        const engine::Vector2 centre = CSCell::CentreOf(x, 1);
        const Color32 onBody = At(image, centre.x, centre.y);
        if (x == 3) {
            // The expected colour is (90, 210, 90). The sum of two bytes is an int, which the
            // braces would not narrow without the cast.
            EXPECT_THAT(onBody, IsColor({kBody.r, static_cast<std::uint8_t>(kBody.g + kGlow.g), kBody.b, 255}, 3));
        } else {
            EXPECT_THAT(onBody, IsColor(kGlow));
        }
    }
}

}  // namespace
}  // namespace qv::test

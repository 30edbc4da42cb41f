/*
 * Begins tweens on one scene object, advances a simulated world, and compares what the callbacks
 * and the sprite's colour show with the ends asked for. Beginning again on the same object takes
 * over the tween already there, so the last Begin decides which callback and which ends apply. An
 * alpha tween with no time already shows its end on the sprite when Begin returns, without a frame
 * being run.
 */
#include "avatar/effects/cs_sprite_tweens.h"
#include "engine/render/material.h"
#include "engine/world/scene_object.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

class SpriteTweenTest : public test::WorldFixture {
protected:
    Ref<engine::SceneObject> object = MakeObject("tweened");
};

TEST_F(SpriteTweenTest, AValueTweenReportsEachValueToItsOneCallback) {
    std::vector<float> values;
    std::vector<float> replaced;
    CSValueTween::Begin(*object, 1, 0, 10, [&](const Ref<CSValueTween>&, float v) { replaced.push_back(v); });
    const auto tween = CSValueTween::Begin(*object, 0.5f, 2, 4, [&](const Ref<CSValueTween>& it, float v) {
        EXPECT_EQ(it->value(), v);
        values.push_back(v);
    });
    RunFor(0.6);
    EXPECT_TRUE(replaced.empty());
    // Half a second at 60 frames a second gives about 30 reports.
    ASSERT_GE(values.size(), 30u);
    EXPECT_EQ(values.front(), 2);
    EXPECT_EQ(values.back(), 4);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(SpriteTweenTest, WithNoTimeAValueTweenReportsItsEndOnceAndStaysOff) {
    std::vector<float> values;
    const auto tween =
        CSValueTween::Begin(*object, 0, 1, 7, [&](const Ref<CSValueTween>&, float v) { values.push_back(v); });
    RunFrames(3);
    EXPECT_EQ(values, std::vector<float>{7});
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(SpriteTweenTest, ContinuingATweenStartsAtItsPresentFactor) {
    std::vector<float> values;
    const auto record = [&](const Ref<CSValueTween>&, float v) { values.push_back(v); };
    const auto tween = CSValueTween::Begin(*object, 1, 0, 1, record);
    RunFor(0.5);
    const float factor = tween->Factor();
    values.clear();
    tween->BeginContine(*object, 1, 10, 20, record);
    RunFrames();
    ASSERT_FALSE(values.empty());
    // After half of its second the factor is about 0.5, so the new range of 10 to 20 starts near
    // 15 and not at 10.
    EXPECT_NEAR(values.front(), 10 + 10 * factor, 0.01f);
}

TEST_F(SpriteTweenTest, AnAlphaTweenFadesTheSpriteButReadsTheMaterialsOwnColour) {
    const auto sprite = object->AttachComponent<CSSprite>();
    const auto material = CSShareMaterial::Instance()->FindMaterial(EShareMatType::Transparent);
    sprite->SetShader(material, {1, 0.5f, 0.25f, 1}, engine::Color::White());
    const auto tween = CSSpriteAlphaTween::Begin(*object, 0.5f, 1, 0.2f);
    RunFor(0.25);
    EXPECT_GT(sprite->LastShaderColor().a, 0.3f);
    EXPECT_LT(sprite->LastShaderColor().a, 0.9f);
    RunFor(0.3);
    EXPECT_EQ(sprite->LastShaderColor().WithAlpha(1), engine::Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(sprite->LastShaderColor().a, 0.2f);
    // The fade is applied to the sprite, while value() reads the alpha of the shared material.
    EXPECT_EQ(tween->value(), material->MainColor().a);

    // The colour tween's start operations take alpha ends.
    const auto alpha = CSSpriteColorTween::Begin(*object, 0, 0.2f, 0.6f);
    EXPECT_EQ(alpha, tween);
    EXPECT_FLOAT_EQ(sprite->LastShaderColor().a, 0.6f);
}

}  // namespace
}  // namespace qv

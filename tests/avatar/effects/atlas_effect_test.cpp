#include "avatar/effects/cs_effect_play.h"
#include "avatar/effects/cs_range_circle.h"
#include "avatar/effects/effect_base.h"
#include "avatar/frames/cs_effect_animation.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"
#include "support/game_fixture.h"
#include "support/render_fixture.h"
#include "ui/toolkit/cs_fill_atlas.h"
#include "ui/toolkit/cs_fill_sprite_frame.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

class EffectPlayTest : public test::GameFixture {
protected:
    /// An effect atlas that has loaded already, as a template whose root carries the atlas.
    Ref<CSResource> LoadedAtlas(const std::string& name) {
        PutBundle("Model/Effect/" + name, {{name + ".template", "{}"}});
        Ref<CSResource> res = Load(name, ResourceType::Effect);
        As<engine::SceneObject>(res->MirrorObj)->AttachComponent<widgets::UIAtlas>();
        return res;
    }

    Ref<CSEffectPlay> player = MakeComponent<CSEffectPlay>();
};

TEST_F(EffectPlayTest, AnAtlasIsLoadedOnceShownAndHiddenThreeSecondsAfterTheStart) {
    const Ref<CSResource> res = LoadedAtlas("fire");
    const int references = res->Count;
    player->ShowSpriteAtlas("fire", false, 12, ResourceType::Effect);
    const auto atlas = As<engine::SceneObject>(res->MirrorObj)->FindComponent<widgets::UIAtlas>();
    EXPECT_EQ(player->spriteAtlas(), atlas);
    EXPECT_EQ(atlas->mResPath, res->Path);
    EXPECT_FALSE(res->IsCanBeDelete);
    EXPECT_EQ(player->fps, 12);
    player->ShowSpriteAtlas("fire", false, 12, ResourceType::Effect);
    EXPECT_EQ(res->Count, references + 1);

    player->StartPlay();
    RunFor(2.9);
    EXPECT_TRUE(player->Owner()->ActiveSelf());
    RunFor(0.2);
    EXPECT_FALSE(player->Owner()->ActiveSelf());
    EXPECT_EQ(player->fileName, "");
    player->ShowSpriteAtlas("fire", false, 12, ResourceType::Effect);
    EXPECT_EQ(res->Count, references + 2);
}

TEST_F(EffectPlayTest, TheFormWithAnActionKeepsTheOldAtlasUntilTheNewOneArrives) {
    LoadedAtlas("fire");
    player->ShowSpriteAtlas("fire", false, 12, ResourceType::Effect);
    const Ref<widgets::UIAtlas> old = player->spriteAtlas();
    PutBundle("Model/Effect/ice", {{"ice.template", "{}"}});
    int arrived = 0;
    player->ShowSpriteAtlas("ice", false, ResourceType::Effect, [&] { ++arrived; });
    EXPECT_EQ(player->spriteAtlas(), old);
    // The template carries no atlas: nothing changes, and the action waits for one that does.
    ASSERT_TRUE(RunUntil([&] { return resources->GetLoadedRes(DataPath("Model/Effect/ice")) != nullptr; }));
    RunFrames();
    EXPECT_EQ(player->spriteAtlas(), old);
    EXPECT_EQ(arrived, 0);

    const Ref<CSResource> wind = LoadedAtlas("wind");
    player->ShowSpriteAtlas("wind", false, ResourceType::Effect, [&] { ++arrived; });
    EXPECT_EQ(player->spriteAtlas(), As<engine::SceneObject>(wind->MirrorObj)->FindComponent<widgets::UIAtlas>());
    EXPECT_EQ(arrived, 1);
}

TEST_F(EffectPlayTest, AnAtlasAskedForEarlierThatArrivesLaterChangesNothing) {
    // "slow" still loads when the player asks for "fire", which has loaded already and so shows at once.
    PutBundle("Model/Effect/slow", {{"slow.template", R"({"components": [{"type": "Widgets.UIAtlas"}]})"}});
    const Ref<CSResource> fire = LoadedAtlas("fire");
    const Ref<widgets::UIAtlas> fireAtlas = As<engine::SceneObject>(fire->MirrorObj)->FindComponent<widgets::UIAtlas>();
    const auto slowHasLoaded = [&] { return resources->GetLoadedRes(DataPath("Model/Effect/slow")) != nullptr; };

    player->ShowSpriteAtlas("slow", false, 12, ResourceType::Effect);
    player->ShowSpriteAtlas("fire", false, 12, ResourceType::Effect);
    int arrived = 0;
    player->ShowFillAtlas("slow", false, [&] { ++arrived; });
    player->ShowFillAtlas("fire", false, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    ASSERT_TRUE(RunUntil(slowHasLoaded));
    RunFrames();
    ASSERT_TRUE(As<engine::SceneObject>(resources->GetLoadedRes(DataPath("Model/Effect/slow"))->MirrorObj)
                    ->FindComponent<widgets::UIAtlas>());
    EXPECT_EQ(player->spriteAtlas(), fireAtlas);
    EXPECT_EQ(player->fillAtlas(), fireAtlas);
    EXPECT_EQ(player->fileName, "fire");
    EXPECT_EQ(arrived, 1) << "the action of the last request, once";

    // The last request still shows when it arrives after the player has hidden the sprite and forgotten the name.
    PutBundle("Model/Effect/late", {{"late.template", R"({"components": [{"type": "Widgets.UIAtlas"}]})"}});
    const auto lateHasLoaded = [&] { return resources->GetLoadedRes(DataPath("Model/Effect/late")) != nullptr; };
    player->ShowSpriteAtlas("late", false, 12, ResourceType::Effect);
    player->StartPlay();
    player->playTime -= CSEffectPlay::FACE_DELAY_TIME;
    RunFrames();
    ASSERT_EQ(player->fileName, "");
    ASSERT_FALSE(lateHasLoaded());
    ASSERT_TRUE(RunUntil(lateHasLoaded));
    RunFrames();
    ASSERT_TRUE(player->spriteAtlas());
    EXPECT_EQ(player->spriteAtlas()->mResPath, resources->GetLoadedRes(DataPath("Model/Effect/late"))->Path);
}

TEST_F(EffectPlayTest, ALoadThatEndsAfterThePlayerWasDestroyedChangesNothing) {
    PutBundle("Model/Effect/late", {{"late.template", "{}"}});
    int arrived = 0;
    player->ShowSpriteAtlas("late", false, ResourceType::Effect, [&] { ++arrived; });
    engine::Destroy(player->Owner());
    ASSERT_TRUE(RunUntil([&] { return resources->GetLoadedRes(DataPath("Model/Effect/late")) != nullptr; }));
    RunFrames(2);
    EXPECT_EQ(arrived, 0);
}

TEST_F(EffectPlayTest, AnAnimatedAtlasLoopsOnEitherQuad) {
    const Ref<CSResource> fire = LoadedAtlas("fire");
    player->ShowSpriteAtlas("fire", true, 14, ResourceType::Effect);
    const auto animation = player->Owner()->FindComponent<CSEffectAnimation>();
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->Loop);
    EXPECT_EQ(animation->FPS, 14);

    // The fill quad takes no test against the name shown: the same atlas loads again, and each arrival runs the action.
    const Ref<CSResource> ice = LoadedAtlas("ice");
    const int references = ice->Count;
    int arrived = 0;
    player->ShowFillAtlas("ice", true, [&] { ++arrived; });
    player->ShowFillAtlas("ice", true, [&] { ++arrived; });
    EXPECT_EQ(ice->Count, references + 2);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(player->fillAtlas(), As<engine::SceneObject>(ice->MirrorObj)->FindComponent<widgets::UIAtlas>());
    EXPECT_EQ(player->fillAtlas()->mResPath, ice->Path);
    EXPECT_FALSE(ice->IsCanBeDelete);
    EXPECT_EQ(player->spriteAtlas(), As<engine::SceneObject>(fire->MirrorObj)->FindComponent<widgets::UIAtlas>());
    const auto frames = player->Owner()->FindComponent<CSFillSpriteFrame>();
    ASSERT_TRUE(frames);
    EXPECT_TRUE(frames->getLoop());
    EXPECT_TRUE(frames->Active());
    EXPECT_EQ(frames->FPS(), 14);

    player->SetFillActive(false);
    EXPECT_FALSE(player->Owner()->ActiveSelf());
}

using EffectDestroyTest = test::WorldFixture;

TEST_F(EffectDestroyTest, AnEffectObjectGoesItsTimeAfterItStarts) {
    const auto effect = MakeObject("effect");
    effect->AttachComponent<EffectDestroy>()->DestroyTime = 0.5f;
    const auto lasting = MakeObject("lasting");
    lasting->AttachComponent<EffectDestroy>();
    RunFor(0.4);
    EXPECT_TRUE(effect);
    RunFor(0.2);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(lasting) << "two seconds unless it is told otherwise";
    RunFor(1.5);
    EXPECT_FALSE(lasting);
}

class RangeCircleTest : public test::WorldFixture {
protected:
    RangeCircleTest() {
        circle = MakeComponent<CSRangeCircle>();
        circle->InitAnimationCurve();
        circle->InitTexture("ring", New<engine::Texture2D>(16, 16), {32, 32}, {16, 16}, EShareMatType::Normal);
    }
    engine::Color Shown() const { return circle->Sprite()->LastShaderColor(); }

    Ref<CSRangeCircle> circle;
};

TEST_F(RangeCircleTest, ASelectionPulsesOnceInItsColourAndSwitchesOff) {
    EXPECT_FALSE(circle->Enabled());
    EXPECT_EQ(Shown(), engine::Color::Clear());
    circle->ShowSelectArea(2);
    EXPECT_EQ(Shown(), engine::Color(1, 1, 1, 0));
    RunFor(0.5);
    EXPECT_NEAR(Shown().r, 1, 0.01f);
    EXPECT_NEAR(Shown().a, 1, 0.01f);
    EXPECT_EQ(Shown().g, 0);
    circle->ShowSelectArea(3);  // Ignored while it pulses.
    RunFor(0.25);
    EXPECT_GT(Shown().a, 0.2f);
    EXPECT_LT(Shown().a, 0.9f);
    EXPECT_EQ(Shown().g, 0);
    RunFor(0.3);
    EXPECT_FALSE(circle->Enabled());
    EXPECT_LT(Shown().a, 0.05f);

    circle->ShowSelectArea(3);
    RunFor(0.5);
    EXPECT_NEAR(Shown().g, 0.9215686f, 0.01f);
}

TEST_F(RangeCircleTest, WithoutACurveTheCircleShowsItsFullColourAndWithoutADurationItIsAtItsEndAtOnce) {
    circle->Duration = 0;
    circle->ShowSelectArea(2);
    RunFor(0.05);
    EXPECT_EQ(Shown(), engine::Color::Clear()) << "the curve's end, 0, scales the whole colour";
    EXPECT_FALSE(circle->Enabled());

    circle->Duration = 1;
    circle->animCurve = nullptr;
    circle->ShowSelectArea(2);
    RunFor(0.1);
    EXPECT_EQ(Shown(), engine::Color::Red());
}

TEST_F(RangeCircleTest, ColoursByType) {
    EXPECT_EQ(CSRangeCircle::GetColor(5), engine::Color::White());
    EXPECT_EQ(CSRangeCircle::GetColor(2), engine::Color::Red());
    circle->ShowEscortPrisonerArea();
    EXPECT_EQ(Shown(), engine::Color::Green());
    EXPECT_FALSE(circle->Enabled());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

class RangeCirclePicture : public test::RenderFixture {};

TEST_F(RangeCirclePicture, ASelectionRingFadesInRedAndOutAgainOnScreen) {
    test::MakePixelCamera();
    const auto circle = MakeComponent<CSRangeCircle>();
    circle->GetTransform()->LocalPosition({32, 32, 0});
    circle->InitAnimationCurve();
    engine::Image ring(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int d2 = (x - 12) * (x - 12) + (y - 12) * (y - 12);
            if (d2 <= 11 * 11 && d2 >= 8 * 8) ring.At(x, y) = {255, 255, 255, 255};
        }
    }
    circle->InitTexture("ring", New<engine::Texture2D>(ring, "ring"), {24, 24}, {24, 24}, EShareMatType::Normal);
    EXPECT_THAT(Render().At(32 + 10, 32), test::IsColor({0, 0, 0, 255}));

    circle->ShowSelectArea(2);
    RunFor(0.5);
    const engine::Image bright = Render();
    test::SavePng(bright, "range_circle_bright");
    EXPECT_THAT(bright.At(32 + 10, 32), test::IsColor({255, 0, 0, 255}, 12));
    EXPECT_THAT(bright.At(32, 32), test::IsColor({0, 0, 0, 255}));

    RunFor(0.55);
    EXPECT_FALSE(circle->Enabled());
    EXPECT_THAT(Render().At(32 + 10, 32), test::IsColor({0, 0, 0, 255}, 12));
}

}  // namespace
}  // namespace qv

#include <cmath>
#include <tuple>
#include <utility>

#include "avatar/effects/cs_atlas_label.h"
#include "avatar/effects/ui_actor_hurt_effect.h"
#include "avatar_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "support/render_fixture.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

using engine::Vector3;

/// A number object as the scripts' template makes it: the effect, with its label on the child "label".
template <class Effect>
struct NumberObject {
    explicit NumberObject(int textType, const Ref<engine::SceneObject>& parent = nullptr) {
        const auto object = New<engine::SceneObject>("number");
        if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
        const auto child = New<engine::SceneObject>("label");
        child->GetTransform()->SetParent(object->GetTransform(), false);
        label = child->AttachComponent<CSAtlasLabel>();
        label->mType = textType;
        effect = object->AttachComponent<Effect>();
    }
    Vector3 Position() const { return effect->GetTransform()->LocalPosition(); }
    float Scale() const { return effect->GetTransform()->LocalScale().x; }
    float Alpha() const { return label->Color().a; }
    bool IsShown() const { return effect->Owner()->ActiveSelf(); }

    Ref<CSAtlasLabel> label;
    Ref<Effect> effect;
};
using HurtNumber = NumberObject<UIActorHurtEffect>;

/// The step tables and switches are shared by the whole process: each test leaves the built-in ones behind.
class DamageNumberTest : public test::WorldFixture {
protected:
    void TearDown() override {
        UIActorHurtEffect::mAlphaActionParamDic = alpha;
        UIActorHurtEffect::mNormalScaleActionParamDic = scale;
        UIActorHurtEffect::isOpenScaleAction = scaling;
        UIActorHurtEffect::isOpenAlphaAction = fading;
        WorldFixture::TearDown();
    }

private:
    const Ref<UIActorHurtEffect::StepTable> alpha = UIActorHurtEffect::mAlphaActionParamDic;
    const Ref<UIActorHurtEffect::StepTable> scale = UIActorHurtEffect::mNormalScaleActionParamDic;
    const bool scaling = UIActorHurtEffect::isOpenScaleAction;
    const bool fading = UIActorHurtEffect::isOpenAlphaAction;
};

TEST_F(DamageNumberTest, ANormalHitDriftsAtFullOpacityThenFadesOutAndEnds) {
    HurtNumber number(ThrowTextType::NormalDamage);
    int ends = 0;
    number.effect->SetAction([&] { ++ends; });
    number.effect->Init(3, 0);
    EXPECT_EQ(number.Position(), Vector3(40, 22, 0));
    EXPECT_TRUE(number.effect->IsPlaying());

    RunFor(0.8);
    // 36 updates of a sixtieth at (0.3, 0.2) a second, and the scale switch is off.
    EXPECT_NEAR(number.Position().x, 40 + 0.3 * 0.6, 1e-3);
    EXPECT_NEAR(number.Position().y, 22 + 0.2 * 0.6, 1e-3);
    EXPECT_EQ(number.Scale(), 1);
    EXPECT_EQ(number.Alpha(), 1);

    ASSERT_TRUE(RunUntil([&] { return !number.IsShown(); }));
    EXPECT_NEAR(engine::Time::Now(), 0.9 + (4 + 18 + 1) * kStep, 2 * kStep);
    EXPECT_LE(number.Alpha(), 0.001f);
    EXPECT_FALSE(number.effect->IsPlaying());
    RunFor(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(DamageNumberTest, TheTextTypeChoosesTheCritOrTheNormalScaleSteps) {
    UIActorHurtEffect::isOpenScaleAction = true;
    struct Case {
        int type;
        float firstScale;
    };
    // The crit table starts at 3.5 and falls by 2.5 / 12; the normal one starts at 0.4 and rises by 0.25.
    const Case cases[] = {{ThrowTextType::Exp, 3.5f - 2.5f / 12},
                          {ThrowTextType::Cure, 0.65f},
                          {ThrowTextType::None, 3.5f - 2.5f / 12},
                          {ThrowTextType::NightFighting, 0.65f},
                          {ThrowTextType::DivineStrike, 3.5f - 2.5f / 12}};
    for (const Case& c : cases) {
        HurtNumber number(c.type);
        EXPECT_EQ(number.effect->IsCrit(), c.firstScale > 1) << c.type;
        number.effect->Init(0, 0);
        RunFrames();
        EXPECT_NEAR(number.Scale(), c.firstScale, 1e-4f) << c.type;
    }
}

TEST_F(DamageNumberTest, ADelayedNumberStaysInvisibleAndStillUntilItsTime) {
    HurtNumber waiting(ThrowTextType::NormalDamage);
    HurtNumber prompt(ThrowTextType::NormalDamage);
    waiting.effect->Init(3, 0.5f);
    prompt.effect->Init(3, 0.00005f);  // Below the threshold: no wait.
    EXPECT_EQ(waiting.Alpha(), 0);
    EXPECT_EQ(prompt.Alpha(), 1);

    RunFor(0.45);
    EXPECT_EQ(waiting.Position(), Vector3(40, 22, 0));
    EXPECT_GT(prompt.Position().x, 40);
    RunFor(0.1);
    EXPECT_EQ(waiting.Alpha(), 1);
    EXPECT_TRUE(waiting.effect->IsPlaying());
}

TEST_F(DamageNumberTest, WithoutTheFadeANumberLivesTwoAndAHalfSecondsAlsoWhenItLastEndedFaded) {
    HurtNumber reused(ThrowTextType::NormalDamage);
    reused.effect->Init(3, 0);
    ASSERT_TRUE(RunUntil([&] { return !reused.IsShown(); }));
    ASSERT_LT(engine::Time::Now(), 2);

    UIActorHurtEffect::isOpenAlphaAction = false;
    HurtNumber fresh(ThrowTextType::NormalDamage);
    for (const HurtNumber* number : {&fresh, &reused}) {
        number->effect->Init(3, 0);
        const float begin = engine::Time::Now();
        ASSERT_TRUE(RunUntil([&] { return !number->IsShown(); }, 300));
        EXPECT_NEAR(engine::Time::Now() - begin, UIActorHurtEffect::ACTION_OVER_TIME, 1.5 * kStep)
            << (number == &fresh ? "fresh" : "reused");
    }
}

TEST_F(DamageNumberTest, TheDirectionChoosesTheOffsetAndTheDrift) {
    struct Case {
        int direction;
        Vector3 offset;
        Vector3 drift;
    };
    const Case cases[] = {
        {3, {40, 22, 0}, {0.3f, 0.2f, 0}},
        {2, {-40, 22, 0}, {-0.3f, 0.2f, 0}},
        {7, {-40, 22, 0}, {-0.3f, 0.2f, 0}},
        {0, {-40, 22, 0}, {0, 0.09f, 0}},
    };
    for (const Case& c : cases) {
        HurtNumber number(ThrowTextType::NormalDamage);
        number.effect->Init(c.direction, 0);
        EXPECT_EQ(number.Position(), c.offset) << c.direction;
        // The drift waits 0.02 s, which is one frame.
        RunFrames(10);
        const Vector3 moved = (number.Position() - c.offset) / (9 * static_cast<float>(kStep));
        EXPECT_NEAR(moved.x, c.drift.x, 1e-3f) << c.direction;
        EXPECT_NEAR(moved.y, c.drift.y, 1e-3f) << c.direction;
    }
}

TEST_F(DamageNumberTest, ReplacedStepTablesEndOrSwitchOffAChain) {
    UIActorHurtEffect::mAlphaActionParamDic = UIActorHurtEffect::Steps({{2, {1, 0, 0.1f, 0}}});
    UIActorHurtEffect::mNormalScaleActionParamDic = nullptr;
    UIActorHurtEffect::isOpenScaleAction = true;
    HurtNumber number(ThrowTextType::NormalDamage);
    number.effect->Init(3, 0);
    RunFor(1);
    EXPECT_EQ(number.Alpha(), 1);
    EXPECT_EQ(number.Scale(), 1);
    EXPECT_TRUE(number.IsShown());
}

TEST_F(DamageNumberTest, ADestroyedNumberLeavesTheLiveList) {
    HurtNumber number(ThrowTextType::NormalDamage);
    NumberObject<UIActorTiaoZiEffect> buff(ThrowTextType::None);
    const auto hidden = MakeObject("never shown");
    hidden->SetActive(false);
    const auto unstarted = hidden->AttachComponent<UIActorHurtEffect>();
    CSHeadMain::hurtCloneList->Add(number.effect);
    CSHeadMain::hurtCloneList->Add(unstarted);
    CSHeadMain::mBuffHurtList->Add(buff.effect);
    engine::Destroy(hidden);
    engine::Destroy(number.effect->Owner());
    engine::Destroy(buff.effect->Owner());
    RunFrames();
    EXPECT_EQ(CSHeadMain::hurtCloneList->Count(), 0);
    EXPECT_EQ(CSHeadMain::mBuffHurtList->Count(), 0);

    // Lists that the scripts took away are not looked for when a number goes.
    const auto lists = std::pair(CSHeadMain::hurtCloneList, CSHeadMain::mBuffHurtList);
    CSHeadMain::hurtCloneList = nullptr;
    CSHeadMain::mBuffHurtList = nullptr;
    HurtNumber orphan(ThrowTextType::NormalDamage);
    NumberObject<UIActorTiaoZiEffect> orphanBuff(ThrowTextType::None);
    engine::Destroy(orphan.effect->Owner());
    engine::Destroy(orphanBuff.effect->Owner());
    RunFrames();
    std::tie(CSHeadMain::hurtCloneList, CSHeadMain::mBuffHurtList) = lists;
    EXPECT_TRUE(log.TakeExceptions().empty());
}

TEST_F(DamageNumberTest, ABuffNumberFadesByCountedUpdatesAndGoesAfterEightTenths) {
    NumberObject<UIActorTiaoZiEffect> buff(ThrowTextType::None);
    buff.effect->init();
    std::vector<std::pair<int, float>> steps;
    for (int update = 1; update <= 60; ++update) {
        const float before = buff.Alpha();
        RunFrames();
        if (buff.Alpha() != before) steps.emplace_back(update, buff.Alpha());
    }
    // The 48th update is the last, at exactly 0.8 s.
    ASSERT_EQ(steps.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(steps[i].first, 30 + 6 * i);
        EXPECT_NEAR(steps[i].second, 0.9f - 0.1f * i, 1e-5f);
    }
    EXPECT_FALSE(buff.IsShown());
}

/// Numbers under a root that counts in pixels, seen by a camera for which a world unit is 128 pixels.
class DamageNumberPicture : public test::RenderFixture {
protected:
    DamageNumberPicture() : RenderFixture({128, 128}) {
        const auto camera = engine::Camera::Main() ? engine::Camera::Main() : MakeCamera();
        camera->orthographicSize = 0.5f;
        root = MakeObject("root");
        root->GetTransform()->LocalScale(Vector3(1 / 128.0f));
        root->GetTransform()->LocalPosition({-0.3f, -0.3f, 0});

        // The digits 1, 2 and 3 in glyphs of 8 × 12 pixels side by side, and a material that takes the vertex colour.
        const auto texture = New<engine::Texture2D>(test::DigitGlyphs());
        texture->Filter(engine::FilterMode::Point);
        const auto material = New<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
        material->MainTexture(texture);
        atlas = MakeComponent<widgets::UIAtlas>();
        atlas->SpriteMaterial(material);
        for (int i = 0; i < 3; ++i)
            atlas->Records()->Add(New<widgets::SpriteRecord>(std::to_string(i + 1), 8 * i, 0, 8, 12));
    }

    static Ref<engine::Camera> MakeCamera() {
        return New<engine::SceneObject>("Camera")->AttachComponent<engine::Camera>();
    }

    /// The middle of the picture's light, weighted by brightness, and the light's sum in full pixels.
    static std::pair<glm::vec2, float> LightCentre(const engine::Image& image) {
        glm::vec2 sum{0, 0};
        float light = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const float level = image.At(x, y).r / 255.0f;
                sum += glm::vec2(x, y) * level;
                light += level;
            }
        }
        return {light > 0 ? sum / light : sum, light};
    }

    Ref<engine::SceneObject> root;
    Ref<widgets::UIAtlas> atlas;
};

TEST_F(DamageNumberPicture, ANumberRisesSidewaysAndFadesAway) {
    HurtNumber number(ThrowTextType::NormalDamage, root);
    number.label->Atlas(atlas);
    number.label->Text("1x23");  // No glyph for "x".
    EXPECT_EQ(number.label->GlyphCount(), 3);
    number.effect->Init(3, 0);

    const engine::Image start = Render();
    test::SavePng(start, "damage_number_start");
    RunFor(0.6);
    const engine::Image risen = Render();
    test::SavePng(risen, "damage_number_risen");
    ASSERT_TRUE(RunUntil([&] { return !number.IsShown(); }));
    const engine::Image gone = Render();

    const auto [from, light] = LightCentre(start);
    const auto [to, lightLater] = LightCentre(risen);
    // The three digits have 8, 8 and 7 cells of 2 × 2 pixels.
    EXPECT_NEAR(light, 23 * 4, 4);
    EXPECT_NEAR(lightLater, light, 8);
    // (0.3, 0.2) world units a second for 0.6 s, at 128 pixels a unit.
    EXPECT_NEAR(to.x - from.x, 0.18 * 128, 1.5);
    EXPECT_NEAR(to.y - from.y, 0.12 * 128, 1.5);
    EXPECT_EQ(LightCentre(gone).second, 0);
}

}  // namespace
}  // namespace qv

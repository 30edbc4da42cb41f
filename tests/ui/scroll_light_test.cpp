#include <gmock/gmock.h>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "support/render_fixture.h"
#include "ui/motion/ui_scroll_light.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

/// A 48-pixel sprite, the bottom-right quarter of a grey 64-pixel atlas drawn with the light-sweep shader.
class ScrollLightTest : public test::RenderFixture {
protected:
    ScrollLightTest() : RenderFixture({64, 64}) {
        const auto panel = MakeObject("panel")->AttachComponent<widgets::Panel>();
        const auto atlas = MakeObject("atlas")->AttachComponent<widgets::UIAtlas>();
        material = New<engine::Material>(engine::Shader::Find("UI/Scroll Light"));
        material->MainTexture(New<engine::Texture2D>(engine::Image(64, 64, engine::Color32(100, 100, 100, 255))));
        atlas->SpriteMaterial(material);
        atlas->Records()->Add(New<widgets::SpriteRecord>("shine", 32, 32, 32, 32));
        sprite = MakeObject("sprite", panel->Owner())->AttachComponent<widgets::Sprite>();
        sprite->Atlas(atlas);
        sprite->SpriteName("shine");
        sprite->Pivot(widgets::Pivot::BottomLeft);
        sprite->GetTransform()->LocalPosition({8, 8, 0});
        sprite->SetDimensions(48, 48);
        light = sprite->Owner()->AttachComponent<UIScrollLight>();
    }

    /// The brightest red in the sprite over the frames of two seconds, in which the band crosses it once.
    int Brightest() {
        int brightest = 0;
        for (int i = 0; i < 8; ++i) {
            RunFor(0.25);
            brightest = std::max(brightest, BrightestNow());
        }
        return brightest;
    }

    int BrightestNow() {
        const engine::Image frame = Render();
        int brightest = 0;
        for (int y = 8; y < 56; ++y) {
            for (int x = 8; x < 56; ++x) brightest = std::max<int>(brightest, frame.At(x, y).r);
        }
        return brightest;
    }

    Ref<engine::Camera> camera = test::MakePixelCamera();
    Ref<engine::Material> material;
    Ref<widgets::Sprite> sprite;
    Ref<UIScrollLight> light;
};

TEST_F(ScrollLightTest, TheSpriteRectangleGoesToTheAtlasAndTheLightSwitchesEachPeriod) {
    light->time = 1;
    light->Init();
    EXPECT_FLOAT_EQ(material->GetFloat("_WidthRate"), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_XOffset"), 0.5f);
    // Rows 32 to 63 from the top are the lower half, from 0 upwards in the shader's terms.
    EXPECT_FLOAT_EQ(material->GetFloat("_YOffset"), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_UVSpeed"), 2.0f);
    // Opening switches it on at once.
    EXPECT_TRUE(light->mState);
    EXPECT_EQ(sprite->Color(), engine::Color(1, 0, 1, 1));

    std::vector<bool> states;
    for (int i = 0; i < 4; ++i) {
        RunFor(0.5);
        states.push_back(light->mState);
        RunFor(0.5);
    }
    // On for the first second, off for the next, and so on.
    EXPECT_THAT(states, testing::ElementsAre(true, false, true, false));

    // Switched on, a band brighter than the picture crosses it; off, the magenta switch tints nothing.
    light->CloseEffect();
    light->SetActive(true);
    const int lit = Brightest();
    light->SetActive(false);
    const int dark = Brightest();
    EXPECT_GT(lit, 150);
    EXPECT_LT(dark, 110);
    light->StartScroll();
    light->StartScroll();
    EXPECT_FALSE(light->mState);

    light->Destroy();
    RunFor(2);
    EXPECT_FALSE(light->mState);
}

}  // namespace
}  // namespace qv

#include <gmock/gmock.h>

#include "base/json.h"
#include "base/text.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/assets/template_reader.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "support/script_fixture.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/qv_sprite_animation.h"
#include "ui/toolkit/sprite_name_order.h"

namespace qv {
namespace {

using namespace engine;
using testing::ElementsAre;

const Color32 kRed(220, 0, 0, 255);
const Color32 kGreen(0, 220, 0, 255);
const Color32 kBlue(0, 0, 220, 255);

/// A walker as an interface template places it: a toolkit sprite with a flip-book over its "walk_" frames.
constexpr std::string_view kWalker = R"({
    "components": [
        {"type": "QVSprite", "spriteName": "walk_0", "width": 8, "height": 8},
        {"type": "QVSpriteAnimation", "mFPS": 10, "mPrefix": "walk_", "mLoop": true, "mSnap": false}
    ]
})";

/// An atlas of three frames side by side, red, green and blue, besides a still that no prefix picks.
class SpriteAnimationScript : public test::ToolkitFixture {
protected:
    SpriteAnimationScript() {
        test::ScriptFixture::StartScripts();
        Image image(24, 8, kRed);
        for (int y = 0; y < 8; ++y) {
            for (int x = 8; x < 24; ++x) image.At(x, y) = x < 16 ? kGreen : kBlue;
        }
        atlas = test::MakeAtlas(kRed, 8);
        atlas->SpriteMaterial()->MainTexture(New<Texture2D>(image));
        for (const char* name : {"walk_2", "walk_0", "still", "walk_1"}) {
            const int x = name[5] == '1' ? 8 : name[5] == '2' ? 16 : 0;
            atlas->Records()->Add(New<widgets::SpriteRecord>(name, x, 0, 8, 8));
        }
        world.Step(0.07);
    }

    void TearDown() override {
        ToolkitFixture::TearDown();
        runtime::ScriptRuntime::StopDomain();
    }

    static void Run(std::string_view method) {
        test::ScriptFixture::RunStatic(test::ScriptFixture::Load("SpriteAnimation"), "SpriteAnimation", method);
    }
    static std::vector<std::string> Reports() { return std::exchange(test::ScriptFixture::reports, {}); }

    /// For each of `count` frames, the frame that the sprite names after it and the colour in the middle of the sprite
    /// on screen. A sprite draws a new name from the next frame on, so the colour is one frame behind the name.
    std::vector<std::string> Shown(const QVSprite& sprite, int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            const Color32 middle = Render().At(4, 4);
            const char* colour = middle == kRed ? "red" : middle == kGreen ? "green" : middle == kBlue ? "blue" : "?";
            shown.push_back(sprite.spriteName() + " " + colour);
        }
        return shown;
    }

    Ref<widgets::UIAtlas> atlas;
};

TEST_F(SpriteAnimationScript, ACloneOfATemplateThatNamesTheFlipBookAnimatesOnScreen) {
    const Ref<AssetStore> store =
        New<AssetStore>("tests", std::vector<std::string>{}, [](int) { return std::vector<std::uint8_t>{}; });
    const Ref<SceneObject> original = ReadTemplate(*Json::Parse(kWalker), "Walker", *store);
    const Ref<SceneObject> walker = Template::Clone(*original, panel->GetTransform());
    const auto sprite = walker->FindComponent<QVSprite>();
    const auto animation = walker->FindComponent<QVSpriteAnimation>();
    ASSERT_TRUE(sprite && animation);
    EXPECT_EQ(animation->framesPerSecond(), 10);
    EXPECT_FALSE(animation->mSnap);
    sprite->atlas(atlas);
    walker->GetTransform()->LocalPosition({4, 4, 0});  // centred on the pixel that `Shown` reads

    // At 0.07 seconds a frame and 10 frames a second, a frame advances in two of three; the loop wraps to red.
    EXPECT_THAT(Shown(*sprite, 8), ElementsAre("walk_0 red", "walk_1 red", "walk_2 green", "walk_2 blue", "walk_0 blue",
                                               "walk_1 red", "walk_1 green", "walk_2 green"));
    EXPECT_THAT(animation->SpriteNames(), ElementsAre("walk_0", "walk_1", "walk_2"));
}

TEST_F(SpriteAnimationScript, AScriptAttachesTheFlipBookBesideASpriteAndPlaysItOnce) {
    const auto sprite = MakeSprite(atlas, {0, 0, 8, 8});
    sprite->Owner()->Name("Walker");
    sprite->spriteName("still");
    Run("Attach");
    EXPECT_THAT(Reports(), ElementsAre("attached True True True"));

    EXPECT_THAT(Shown(*sprite, 6),
                ElementsAre("still red", "walk_1 red", "walk_2 green", "walk_2 blue", "walk_2 blue", "walk_2 blue"));
    Run("Frames");
    EXPECT_THAT(Reports(), ElementsAre("finished at 0 playing False", "frames 3 at 0"));
    Run("Again");
    EXPECT_THAT(Reports(), ElementsAre("again playing True at 0"));
    EXPECT_EQ(sprite->spriteName(), "walk_0") << "shown at once";
    EXPECT_THAT(Shown(*sprite, 2), ElementsAre("walk_1 red", "walk_1 green"));
}

// The apostrophe and the hyphen count only once all else is equal, and + < = > come after the other symbols.
TEST_F(SpriteAnimationScript, FramesAreInTheOrderInWhichAScriptSortsTheirNames) {
    Run("Order");
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    std::vector<std::string> sorted;
    for (const std::string_view name : Split(reports[0], '|')) sorted.emplace_back(name);
    std::vector<std::string> names(sorted.rbegin(), sorted.rend());
    SortSpriteNames(names);
    EXPECT_EQ(names, sorted);
}

}  // namespace
}  // namespace qv

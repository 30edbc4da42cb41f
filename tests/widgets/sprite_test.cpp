/*
 * Checks the shapes a sprite can take, sliced, filled radially or from one side, and sized by its
 * record, by sampling pixels of a 128 by 128 screen. FramedAtlas supplies a texture whose rim and
 * middle differ in colour, so a sample tells which part of the picture landed there. MakeSprite
 * starts every sprite on the record "all"; the sliced tests switch to "framed", which carries the
 * border.
 */
#include "widget_fixture.h"

namespace qv::widgets {
namespace {

using namespace engine;
using test::IsColor;

constexpr Color32 kRim(200, 40, 40);
constexpr Color32 kMiddle(40, 200, 40);

class SpriteTest : public test::WidgetFixture {
protected:
    SpriteTest() : WidgetFixture({128, 128}) {}

    /// 16 pixels: a rim of 4 around a middle of another colour, recorded with that rim as its border.
    static Ref<UIAtlas> FramedAtlas() {
        Image picture(16, 16, kRim);
        for (int y = 4; y < 12; ++y) {
            for (int x = 4; x < 12; ++x) picture.At(x, y) = kMiddle;
        }
        // MakeAtlas brings a plain texture of the same 16 pixels, replaced below, so its record
        // "all" fits the framed picture too.
        auto atlas = MakeAtlas(kRim, 16);
        const auto texture = New<Texture2D>(picture);
        // Point filtering keeps rim and middle from blending, so samples next to their boundary
        // have exact colours.
        texture->Filter(FilterMode::Point);
        atlas->SpriteMaterial()->MainTexture(texture);
        const auto framed = New<SpriteRecord>("framed", 0, 0, 16, 16);
        framed->borderLeft = framed->borderRight = framed->borderTop = framed->borderBottom = 4;
        atlas->Records()->Add(framed);
        return atlas;
    }
};

TEST_F(SpriteTest, ASlicedSpriteKeepsItsBorderAndStretchesItsMiddle) {
    const auto sprite = MakeSprite(FramedAtlas(), {8, 8, 112, 48});
    sprite->SpriteName("framed");
    sprite->Type(SpriteType::Sliced);
    const auto hollow = MakeSprite(sprite->Atlas(), {8, 72, 112, 48});
    hollow->SpriteName("framed");
    hollow->Type(SpriteType::Sliced);
    hollow->FillCenter(false);
    const Image frame = Render();
    test::SavePng(frame, "sliced_sprites");

    EXPECT_THAT(frame.At(9, 30), IsColor(kRim));
    EXPECT_THAT(frame.At(11, 30), IsColor(kRim));
    // The rim keeps its 4 pixels, x from 8 to 12. Stretched with the rest, 16 to 112, it would be
    // 28 wide and still cover 13.
    EXPECT_THAT(frame.At(13, 30), IsColor(kMiddle));
    EXPECT_THAT(frame.At(64, 10), IsColor(kRim));
    EXPECT_THAT(frame.At(64, 30), IsColor(kMiddle));
    EXPECT_THAT(frame.At(117, 30), IsColor(kRim));
    EXPECT_THAT(frame.At(64, 96), IsColor(kBlack));
    EXPECT_THAT(frame.At(10, 96), IsColor(kRim));

    // Narrower than its borders, the rim shrinks in proportion and nothing is drawn inside out.
    sprite->SetDimensions(4, 48);
    // Two borders of 4 do not fit into a width of 4. The sprite now ends at x = 12, so 13 must be
    // black.
    const Image narrow = Render();
    EXPECT_THAT(narrow.At(9, 30), IsColor(kRim));
    EXPECT_THAT(narrow.At(13, 30), IsColor(kBlack));
}

TEST_F(SpriteTest, ARadialFillSweepsClockwiseFromTheTop) {
    const auto sprite = MakeSprite(FramedAtlas(), {0, 0, 128, 128});
    sprite->Type(SpriteType::Filled);
    sprite->Direction(FillDirection::Radial360);
    struct Case {
        float amount;
        bool invert;
        std::vector<Vector2> lit;
        std::vector<Vector2> dark;
    };
    // The centre is (64, 64) with y upward. An amount of 0.625 is 225 degrees: (60, 20), at about
    // 185, is lit and (20, 50), at about 252, is dark. Inverted, the sweep runs the other way from
    // the top.
    const std::vector<Case> cases = {
        {0.25f, false, {{90, 100}, {70, 120}}, {{40, 100}, {90, 40}}},
        {0.625f, false, {{90, 40}, {60, 20}}, {{20, 50}, {40, 100}}},
        {0.25f, true, {{40, 100}}, {{90, 100}, {40, 40}}},
        {0, false, {}, {{90, 100}, {40, 40}}},
    };
    for (const Case& c : cases) {
        sprite->FillAmount(c.amount);
        sprite->Invert(c.invert);
        const Image frame = Render();
        for (const Vector2& p : c.lit) EXPECT_NE(frame.At(p.x, p.y), kBlack) << c.amount << " at " << ToString(p);
        for (const Vector2& p : c.dark) EXPECT_EQ(frame.At(p.x, p.y), kBlack) << c.amount << " at " << ToString(p);
    }

    sprite->FillAmount(0.7f);
    sprite->Invert(false);
    test::SavePng(Render(), "radial_fill");
}

TEST_F(SpriteTest, BarsFillFromEitherEndAndPixelPerfectGivesTheRecordsSize) {
    const auto sprite = MakeSprite(FramedAtlas(), {0, 0, 128, 128});
    sprite->Type(SpriteType::Filled);
    sprite->Direction(FillDirection::Horizontal);
    sprite->FillAmount(0.5f);
    Image frame = Render();
    EXPECT_NE(frame.At(30, 64), kBlack);
    EXPECT_EQ(frame.At(100, 64), kBlack);
    sprite->Invert(true);
    frame = Render();
    EXPECT_EQ(frame.At(30, 64), kBlack);
    EXPECT_NE(frame.At(100, 64), kBlack);

    sprite->Atlas()->PixelSize(2);
    sprite->MakePixelPerfect();
    // The record's 16 pixels times the atlas's pixel size of 2.
    EXPECT_EQ(sprite->Width(), 32);
    EXPECT_EQ(sprite->Height(), 32);
}

TEST_F(SpriteTest, TheGreyShaderDrawsInShadesOfGrey) {
    const auto atlas = FramedAtlas();
    atlas->SpriteMaterial()->SetShader(Shader::Find("Unlit/Transparent Colored Gray"));
    MakeSprite(atlas, {0, 0, 128, 128});
    // The centre shows kMiddle, whose green differs from its red and blue, so equal channels must
    // come from the shader.
    const Color32 pixel = Render().At(64, 64);
    EXPECT_EQ(pixel.r, pixel.g);
    EXPECT_EQ(pixel.g, pixel.b);
    EXPECT_GT(pixel.r, 0);
}

}  // namespace
}  // namespace qv::widgets

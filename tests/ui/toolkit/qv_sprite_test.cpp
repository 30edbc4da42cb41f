/*
 * Checks the geometry and the pixels of toolkit sprites that are sliced, filled or sized to their
 * picture. The fixture paints a 16-pixel picture with a rim 4 pixels wide round a middle of
 * another colour, so a pixel read from the rendered frame tells which part of the picture landed
 * there. Some tests read the vertices and texture coordinates as well, which are there once a
 * frame has run.
 */
#include "toolkit_fixture.h"

namespace qv {
namespace {

using namespace engine;
using test::IsColor;

constexpr Color32 kRim(200, 40, 40);
constexpr Color32 kMiddle(40, 200, 40);
constexpr Color32 kBlack(0, 0, 0);

class QVSpriteTest : public test::ToolkitFixture {
protected:
    QVSpriteTest() : ToolkitFixture({128, 128}) {
        Image picture(16, 16, kRim);
        for (int y = 4; y < 12; ++y) {
            for (int x = 4; x < 12; ++x) picture.At(x, y) = kMiddle;
        }
        const auto texture = New<Texture2D>(picture);
        texture->Filter(FilterMode::Point);
        // This replaces the plain texture that MakeAtlas made. The new one is also 16 pixels a
        // side, so the record "all" still covers the whole picture.
        atlas->SpriteMaterial()->MainTexture(texture);
        const auto framed = New<widgets::SpriteRecord>("framed", 0, 0, 16, 16);
        // The borders are as wide as the painted rim, so the cuts of a sliced sprite fall where
        // the colours change.
        framed->borderLeft = framed->borderRight = framed->borderTop = framed->borderBottom = 4;
        atlas->Records()->Add(framed);
    }

    /// The drawn corners of the sprite's quads, as fractions of its rectangle.
    static std::vector<Vector2> Fractions(const QVSprite& sprite) {
        std::vector<Vector2> points;
        const Vector2 size(sprite.width(), sprite.height());
        for (const Vector3& v : sprite.geometry.verts) points.push_back(Vector2(v) / size);
        return points;
    }

    Ref<widgets::UIAtlas> atlas = test::MakeAtlas(kRim, 16);
};

TEST_F(QVSpriteTest, SlicingDrawsNineQuadsWithABorderAndOneWithout) {
    const auto sprite = MakeSprite(atlas, {8, 8, 112, 48});
    sprite->type(QVBasicSprite::Type::Sliced);
    const auto framed = MakeSprite(atlas, {8, 72, 112, 48});
    framed->type(QVBasicSprite::Type::Sliced);
    framed->spriteName("framed");
    const Image frame = Render();
    test::SavePng(frame, "toolkit_sliced");
    EXPECT_EQ(sprite->geometry.verts.size(), 4u);
    // Nine quads of four vertices; the record "all" has no border and stays a single quad.
    EXPECT_EQ(framed->geometry.verts.size(), 36u);
    // The sprite spans 8 to 120 across, and its border keeps its 4 pixels, so the rim ends at 12.
    // Were the picture simply stretched, the rim would be 112 * 4 / 16 = 28 wide and the pixel at
    // 13 would still show it.
    EXPECT_THAT(frame.At(9, 96), IsColor(kRim));
    EXPECT_THAT(frame.At(11, 96), IsColor(kRim));
    EXPECT_THAT(frame.At(13, 96), IsColor(kMiddle));
    EXPECT_THAT(frame.At(64, 96), IsColor(kMiddle));
    // Rows count upwards: the sprite's top edge is at 72 + 48 = 120, so 118 lies in the top
    // border.
    EXPECT_THAT(frame.At(64, 118), IsColor(kRim));
}

TEST_F(QVSpriteTest, FilledSpritesCutTheirQuadsAsTheDirectionSays) {
    const auto sprite = MakeSprite(atlas, {0, 0, 128, 128});
    sprite->type(QVBasicSprite::Type::Filled);
    sprite->pivot(QVWidget::Pivot::BottomLeft);
    struct Case {
        QVBasicSprite::FillDirection direction;
        float amount;
        bool invert;
        std::vector<Vector2> lit;
        std::vector<Vector2> dark;
    };
    using D = QVBasicSprite::FillDirection;
    // The points are screen pixels, since the sprite covers the whole 128 by 128 screen. A quarter
    // filled from the right lights columns from 96 on, so 110 is lit and 80 is dark. The last case
    // has no lit point: so small an amount draws nothing.
    const std::vector<Case> cases = {
        {D::Radial360, 0.5f, false, {{30, 30}, {30, 100}}, {{100, 30}, {100, 100}}},
        {D::Radial180, 0.5f, false, {{30, 30}, {30, 100}}, {{100, 30}, {100, 100}}},
        {D::Horizontal, 0.25f, true, {{110, 60}}, {{80, 60}, {10, 60}}},
        {D::Vertical, 0.5f, false, {{60, 30}}, {{60, 100}}},
        {D::Radial90, 0.5f, false, {{100, 20}, {120, 60}}, {{20, 100}, {60, 120}}},
        {D::Radial360, 0.0005f, false, {}, {{30, 30}, {100, 100}}},
    };
    for (const Case& c : cases) {
        sprite->fillDirection(c.direction);
        sprite->fillAmount(c.amount);
        sprite->mInvert = c.invert;
        // The inversion is a plain field, so the sprite is told of the change before the frame is
        // drawn.
        sprite->MarkAsChanged();
        const Image frame = Render();
        // Neither colour of the picture is black, so a pixel that is not black was drawn by the
        // sprite.
        for (const Vector2& p : c.lit) EXPECT_NE(frame.At(p.x, p.y), kBlack) << c.amount << " at " << ToString(p);
        for (const Vector2& p : c.dark) EXPECT_EQ(frame.At(p.x, p.y), kBlack) << c.amount << " at " << ToString(p);
    }
    // The inverted horizontal bar shows the right quarter of the picture.
    sprite->fillDirection(D::Horizontal);
    sprite->fillAmount(0.25f);
    sprite->mInvert = true;
    RunFrames();
    // Both values say the same: the bar starts at 0.75 of the texture and at 0.75 * 128 = 96 on
    // the sprite.
    EXPECT_FLOAT_EQ(sprite->geometry.uvs[0].x, 0.75f);
    EXPECT_FLOAT_EQ(sprite->geometry.verts[0].x, 96);

    sprite->fillAmount(1.5f);
    // An amount above 1 is clamped when it is set.
    EXPECT_EQ(sprite->fillAmount(), 1);
    sprite->fillDirection(D::Radial360);
    sprite->fillAmount(0.7f);
    sprite->mInvert = false;
    test::SavePng(Render(), "toolkit_radial");
}

TEST_F(QVSpriteTest, AnEmptyNameTakesTheAtlasesFirstSpriteAndPixelPerfectIsEven) {
    // MakeSprite would set a name itself, so this sprite is built by hand to leave its name empty
    // until the atlas arrives.
    const auto sprite = MakeObject("Sprite", panel->Owner())->AttachComponent<QVSprite>();
    sprite->atlas(atlas);
    EXPECT_EQ(sprite->spriteName(), "all");
    atlas->Records()->Add(New<widgets::SpriteRecord>("odd", 0, 0, 15, 9));
    sprite->spriteName("odd");
    sprite->MakePixelPerfect();
    // Odd sizes go up to the next even number: 15 by 9 becomes 16 by 10.
    EXPECT_EQ(sprite->width(), 16);
    EXPECT_EQ(sprite->height(), 10);
    sprite->spriteName("missing");
    EXPECT_FALSE(sprite->isValid());
}

}  // namespace
}  // namespace qv

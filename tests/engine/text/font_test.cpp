/*
 * Asks a font for glyphs, reads its textures back as pixels and compares these with a slow, direct
 * computation. The first fixture works on the textures alone: it counts the rebuilds of its own
 * font, shows glyphs as rows of characters and checks outline rims texel by texel. The second
 * fixture draws a line of text through a camera and holds the frame against the same texture. A
 * glyph's coordinates are good until the texture is rebuilt, which happens while frames run, so
 * the tests ask for their glyphs again after running frames.
 */
#include "engine/text/font.h"

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/numbers.h"
#include "engine/render/material.h"
#include "engine/text/typeface.h"
#include "support/render_fixture.h"

namespace qv::engine {
namespace {

class Fonts : public test::WorldFixture {
protected:
    // The body runs after the members below are set up, so the handler is ready to be added. The
    // event belongs to the class and outlives a test, while the handler captures this fixture:
    // without the removal in the destructor a later rebuild would call into a dead object.
    Fonts() { Font::onTextureRebuilt += counting; }
    ~Fonts() override { Font::onTextureRebuilt -= counting; }

    // A missing glyph is recorded as a failure but doesn't stop the test, and the caller then goes
    // on with whatever the glyph holds. Asking may also put the glyph into the texture, so a call
    // here can change what a later read shows.
    Glyph GlyphOf(char16_t character, int size, FontStyle style = FontStyle::Normal) {
        Glyph glyph;
        EXPECT_TRUE(font->TryGetGlyph(character, size, style, glyph));
        return glyph;
    }

    /// What the glyph's coordinates show of the texture, from the top row down.
    std::vector<std::string> Look(const Glyph& glyph) {
        const Image pixels = font->GetTexture()->Read();
        // Both directions are scaled by the width, so this relies on a square texture. A
        // coordinate of 0.25 in a texture 512 wide is texel 128.
        const auto texel = [&](float coordinate) { return static_cast<int>(coordinate * pixels.Width()); };
        std::vector<std::string> rows;
        // Row 0 of the texture is the bottom one, hence the walk downwards to give the top row
        // first. YMax is the edge above the last row, so the walk starts one below it. A glyph
        // with empty coordinates gives no rows.
        for (int y = texel(glyph.uv.YMax()) - 1; y >= texel(glyph.uv.y); --y) {
            std::string& row = rows.emplace_back();
            // Half coverage is the limit for ink: an alpha of 128 is drawn as '#', 127 as a blank.
            for (int x = texel(glyph.uv.x); x < texel(glyph.uv.XMax()); ++x) row += pixels.At(x, y).a > 127 ? '#' : ' ';
        }
        return rows;
    }

    static std::ptrdiff_t Ink(const std::string& row) { return std::count(row.begin(), row.end(), '#'); }

    std::vector<Glyph> GlyphsOf(std::u16string_view text, int size) {
        std::vector<Glyph> glyphs;
        for (const char16_t character : text) glyphs.push_back(GlyphOf(character, size));
        return glyphs;
    }

    /// Checks the outline texture of the width against the font's texture, which holds these glyphs and no others.
    /// In each quad its alpha is the glyph's coverage and its grey the rim: at least the most coverage within a circle
    /// of the width, at most the most within a square of it. A rim never needs more than the quad, whose coverage
    /// keeps the width away from its edges, and outside the quads the outline texture is clear.
    void ExpectOutlines(const std::vector<Glyph>& glyphs, int width) {
        const Image pixels = font->GetTexture()->Read();
        const Image outline = font->GetOutlineTexture(width)->Read();
        // A failed ASSERT leaves this helper but not the test that called it. The equal sizes are
        // needed below, where one pair of texel coordinates is used for both images.
        ASSERT_EQ(outline.Width(), pixels.Width());
        ASSERT_EQ(outline.Height(), pixels.Height());
        const int side = pixels.Width();
        // One flag for each texel, row after row: in a texture 512 wide, texel (3, 2) has the
        // index 2 * 512 + 3 = 1027.
        std::vector<bool> inQuads(static_cast<std::size_t>(side) * side);
        for (const Glyph& glyph : glyphs) {
            // The coordinates are fractions of the side. Rounding brings back whole texels even if
            // the product comes out a little below the whole number.
            const int left = RoundToInt(glyph.uv.x * side);
            const int bottom = RoundToInt(glyph.uv.y * side);
            const int right = RoundToInt(glyph.uv.XMax() * side);
            const int top = RoundToInt(glyph.uv.YMax() * side);
            // One texel stands for one pixel, so the quad is as wide in the texture as on the
            // screen.
            ASSERT_EQ(right - left, glyph.maxX - glyph.minX);
            // Texels beyond the quad count as uncovered, even where a neighbouring glyph lies
            // there. A rim that took in a neighbour's coverage would then exceed the upper bound.
            const auto coverage = [&](int x, int y) {
                return x >= left && x < right && y >= bottom && y < top ? pixels.At(x, y).a : 0;
            };
            for (int y = bottom; y < top; ++y) {
                for (int x = left; x < right; ++x) {
                    inQuads[static_cast<std::size_t>(y) * side + x] = true;
                    // For a width of 1 the circle holds the texel and its four direct neighbours,
                    // the square all nine. A texel whose one covered neighbour is a diagonal one
                    // with 200 may thus have a rim from 0 to 200, but with that neighbour directly
                    // beside it the rim must be exactly 200.
                    int inCircle = 0, inSquare = 0;
                    for (int dy = -width; dy <= width; ++dy) {
                        for (int dx = -width; dx <= width; ++dx) {
                            const int near = coverage(x + dx, y + dy);
                            inSquare = std::max(inSquare, near);
                            if (dx * dx + dy * dy <= width * width) inCircle = std::max(inCircle, near);
                        }
                    }
                    const Color32 baked = outline.At(x, y);
                    // The margin is as wide as the rim: with left at 10 and a width of 3, columns
                    // 10, 11 and 12 must be uncovered, or the rim would be cut off at the quad's
                    // edge.
                    const bool byTheEdge =
                        x < left + width || x >= right - width || y < bottom + width || y >= top - width;
                    ASSERT_EQ(baked.a, coverage(x, y)) << x << ", " << y;
                    ASSERT_TRUE(baked.r == baked.g && baked.g == baked.b) << x << ", " << y;
                    ASSERT_TRUE(baked.r >= inCircle && baked.r <= inSquare) << x << ", " << y << ": " << int(baked.r);
                    if (byTheEdge) {
                        ASSERT_EQ(coverage(x, y), 0) << x << ", " << y;
                    }
                }
            }
        }
        // A glyph that is in the texture but not in the list fails here through its rim, so
        // callers have to name everything the font holds at that moment.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const Color32 texel = outline.At(x, y);
                if (inQuads[static_cast<std::size_t>(y) * side + x] || texel == Color32(0, 0, 0, 0)) continue;
                FAIL() << x << ", " << y << " lies outside the quads but holds " << testing::PrintToString(texel);
            }
        }
    }

    // Consecutive characters from U+4E00, so none comes twice: 600 of them end at U+5057, before
    // both 国 and 龙, which the tests add on their own.
    static std::u16string Characters(int count) {
        std::u16string text;
        for (int index = 0; index < count; ++index) text += static_cast<char16_t>(u'一' + index);
        return text;
    }

    // The result is used unchecked, so the tests rely on an unknown name still giving a font, and
    // one with Chinese glyphs.
    const Ref<Font> font = Font::Find("no such font");
    int rebuilds = 0;
    // The event also reports other fonts; the comparison adds 1 for this one and 0 for those.
    const decltype(Font::onTextureRebuilt)::Handler counting = [this](const Ref<Font>& rebuilt) {
        rebuilds += rebuilt == font;
    };
};

// The character is a bar with a stem below it, so a glyph read upside down would show the stem's
// few pixels where the bar is expected.
TEST_F(Fonts, AChineseGlyphStandsUprightInItsQuad) {
    const Glyph glyph = GlyphOf(u'丁', 32);
    const std::vector<std::string> rows = Look(glyph);

    EXPECT_EQ(glyph.advance, 32);
    ASSERT_EQ(std::ssize(rows), glyph.maxY - glyph.minY);
    ASSERT_EQ(std::ssize(rows[0]), glyph.maxX - glyph.minX);
    // The outermost rows are margin and stay blank, which is why the bar is looked for in the
    // third row.
    EXPECT_EQ(Ink(rows.front()) + Ink(rows.back()), 0);
    EXPECT_GT(Ink(rows[2]), 24) << "the bar is at the top";
    EXPECT_THAT(Ink(rows[rows.size() / 2]), testing::AnyOf(2, 3, 4)) << "above the stem";
    EXPECT_LE(glyph.maxY, font->Ascent(32));
    EXPECT_GT(font->LineHeight(32), 32);
}

TEST_F(Fonts, StylesBlanksAndMissingCharacters) {
    const auto width = [&](FontStyle style) { return GlyphOf('l', 48, style).maxX - GlyphOf('l', 48, style).minX; };
    EXPECT_GT(width(FontStyle::Bold), width(FontStyle::Normal));
    EXPECT_GT(width(FontStyle::Italic), width(FontStyle::Normal) + 4);

    // A blank moves the pen but has an empty quad.
    const Glyph space = GlyphOf(' ', 48);
    EXPECT_TRUE(space.advance > 0 && space.minX == space.maxX);
    // A Chinese character advances by its size, so the advance tells which size was really used:
    // the request is cut to the largest one.
    EXPECT_EQ(GlyphOf(u'中', 1'000'000).advance, Typeface::kLargestSize);
    Glyph missing;
    // Half of a surrogate pair is no character by itself, so no font can have a glyph for it.
    EXPECT_FALSE(font->TryGetGlyph(0xD800, 48, FontStyle::Normal, missing));
    EXPECT_THROW(Typeface({1, 2, 3}), InvalidDataError);
}

TEST_F(Fonts, KerningFollowsThePairAndTheSize) {
    // The test needs this font installed at this path. A negative kerning draws the pair together,
    // and more so at a larger size.
    const std::string file = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const auto latin = New<Font>(New<Typeface>(std::vector<std::uint8_t>(file.begin(), file.end())));

    EXPECT_LT(latin->Kerning('A', 'V', 48), 0);
    EXPECT_LT(latin->Kerning('A', 'V', 200), latin->Kerning('A', 'V', 48));
    EXPECT_EQ(latin->Kerning('H', 'H', 48), 0);
}

TEST_F(Fonts, AFullTextureGrowsBetweenFramesAndKeepsItsGlyphs) {
    const Ref<Texture2D> texture = font->GetTexture();
    const Glyph early = GlyphOf(u'国', 40);
    const auto earlyLook = Look(early);
    const Ref<Texture2D> outline = font->GetOutlineTexture(1);

    // If each glyph took a square of 40 texels, 600 would need 960,000, far more than the 262,144
    // of a texture with a side of 512.
    font->RequestCharacters(Characters(600), 40);
    const Glyph late = GlyphOf(u'龙', 40);
    // Requests alone never move glyphs here: the early one keeps its place, while the late one has
    // its measures but empty coordinates, so text can be laid out before the glyph can be drawn.
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(Look(early), earlyLook);
    EXPECT_EQ(late.advance, 40);
    EXPECT_THAT(Look(late), testing::IsEmpty());

    RunFrames(3);
    EXPECT_EQ(rebuilds, 1);
    // The texture grows in place. The material and whoever holds the texture keep the same object,
    // and the same goes for the outline texture below.
    EXPECT_EQ(font->GetMaterial()->MainTexture(), texture);
    EXPECT_GT(texture->Width(), 512);
    EXPECT_EQ(Look(GlyphOf(u'国', 40)), earlyLook);
    EXPECT_EQ(std::ssize(Look(GlyphOf(u'龙', 40))), late.maxY - late.minY);

    EXPECT_EQ(font->GetOutlineTexture(1), outline);
    std::vector<Glyph> glyphs = GlyphsOf(Characters(600) + u"国龙", 40);
    ExpectOutlines(glyphs, 1);
}

TEST_F(Fonts, TheLargestTextureMakesRoomByForgetting) {
    const Ref<Texture2D> outline = font->GetOutlineTexture(1);
    // At about 500 by 500 texels, 120 glyphs would take 30 million, but a side of 4096 gives under
    // 17 million. Growing can't be enough, so old glyphs have to go.
    font->RequestCharacters(Characters(120), 500);
    RunFrames(3);

    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(font->GetTexture()->Width(), 4096);
    const Glyph dragon = GlyphOf(u'龙', 500);
    EXPECT_GT(dragon.uv.width, 0);
    EXPECT_EQ(font->GetOutlineTexture(1), outline);
    // The list names one glyph, so a rim left over from the 120 forgotten ones would fail the
    // check.
    ExpectOutlines({dragon}, 1);
}

TEST_F(Fonts, OutlinesFollowTheGlyphsAndAWiderOneWidensTheMarginsAtTheNextFrame) {
    const std::u16string text = u"中文字国";
    const std::vector<Glyph> narrow = GlyphsOf(text, 24);
    ExpectOutlines(narrow, 1);
    const Ref<Texture2D> outline = font->GetOutlineTexture(3);
    EXPECT_EQ(font->GetOutlineTexture(3), outline);
    // Widths outside the range are drawn to its nearer end: 0 becomes 1, and 99 the widest.
    EXPECT_EQ(font->GetOutlineTexture(0), font->GetOutlineTexture(1));
    EXPECT_EQ(font->GetOutlineTexture(99), font->GetOutlineTexture(Font::kWidestOutline));
    // A glyph drawn after the outline texture was made has its rim at once.
    std::vector<Glyph> glyphs = narrow;
    glyphs.push_back(GlyphOf(u'龙', 24));
    ExpectOutlines(glyphs, 1);
    EXPECT_EQ(GlyphOf(u'中', 24).maxX, narrow[0].maxX) << "glyphs stay good until the event";

    RunFrames(2);
    // The requests for several wider outlines lead to a single rebuild.
    EXPECT_EQ(rebuilds, 1);
    const std::vector<Glyph> wide = GlyphsOf(text, 24);
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The margin grows from 1 to the widest outline on both sides. If the widest were 4, each
        // side would gain 3 and the quad 6; the lower edge would move down by 3.
        EXPECT_EQ(wide[index].maxX - wide[index].minX,
                  narrow[index].maxX - narrow[index].minX + 2 * (Font::kWidestOutline - 1));
        EXPECT_EQ(wide[index].minY, narrow[index].minY - (Font::kWidestOutline - 1));
    }
    // 龙 isn't asked for again after the rebuild, so the textures must no longer hold it.
    for (const int width : {1, 3, Font::kWidestOutline}) ExpectOutlines(wide, width);
}

class PrintedText : public test::RenderFixture {
protected:
    PrintedText() : RenderFixture({128, 48}) {}

    /// Lays the text out on a baseline from the pen, one quad of the font's texture for each glyph. Gives each glyph
    /// with its place on the screen.
    std::vector<Glyph> Print(std::u16string_view text, glm::ivec2 pen, int size) {
        std::vector<Glyph> glyphs;
        MeshLists lists;
        for (const char16_t character : text) {
            // The reference stays good for this round, as the vector next grows in the following
            // one.
            Glyph& glyph = glyphs.emplace_back();
            EXPECT_TRUE(font->TryGetGlyph(character, size, FontStyle::Normal, glyph)) << int(character);
            // The glyph's edges count from the pen; adding the pen makes them places on the
            // screen. The texture coordinates stay as they are.
            glyph.minX += pen.x;
            glyph.maxX += pen.x;
            glyph.minY += pen.y;
            glyph.maxY += pen.y;
            pen.x += glyph.advance;
            lists.AddQuad(Rect::FromEdges(glyph.minX, glyph.minY, glyph.maxX, glyph.maxY), glyph.uv, kWhite);
        }
        // This quad lends its object and the font's material; its own mesh is filled with the
        // text's quads.
        const auto quads = test::MakeQuad({0, 0, 1, 1}, font->GetMaterial());
        lists.CopyTo(*quads->Owner()->FindComponent<MeshHolder>()->OwnMesh());
        return glyphs;
    }

    static constexpr Color32 kWhite{255, 255, 255};

    const Ref<Font> font = Font::Find("no such font");
    // The test compares frame pixels with glyph edges directly, so a world unit has to be one
    // pixel, with the origin at the bottom left.
    const Ref<Camera> camera = test::MakePixelCamera();
};

// Each glyph's quad shows its own coverage, as white on the black background, and nothing lands outside the quads.
TEST_F(PrintedText, ChineseTextShowsItsGlyphsOnTheScreen) {
    // Three advances of 32 from 8 end at 104, inside the frame's width of 128.
    const std::vector<Glyph> glyphs = Print(u"中文字", {8, 12}, 32);
    const Image frame = Render();
    test::SavePng(frame, "chinese_text");

    const Image atlas = font->GetTexture()->Read();
    const auto inside = [&](int x, int y) {
        return std::any_of(glyphs.begin(), glyphs.end(), [&](const Glyph& glyph) {
            return x >= glyph.minX && x < glyph.maxX && y >= glyph.minY && y < glyph.maxY;
        });
    };
    for (const Glyph& glyph : glyphs) {
        int ink = 0;
        for (int y = glyph.minY; y < glyph.maxY; ++y) {
            for (int x = glyph.minX; x < glyph.maxX; ++x) {
                // Pixels and texels run in step: if the quad starts at texel 64, the pixel 5 to
                // the right of its left edge shows texel 69.
                const int texelX = static_cast<int>(glyph.uv.x * atlas.Width()) + x - glyph.minX;
                const int texelY = static_cast<int>(glyph.uv.y * atlas.Height()) + y - glyph.minY;
                const std::uint8_t coverage = atlas.At(texelX, texelY).a;
                // White blended over black by its alpha leaves the coverage as grey: 200 gives
                // (200, 200, 200).
                ASSERT_THAT(frame.At(x, y), test::IsColor({coverage, coverage, coverage})) << x << ", " << y;
                ink += coverage > 127;
            }
        }
        // Without this an empty texture would pass, since it matches a black frame.
        EXPECT_GT(ink, 60) << "a character of some strokes";
    }
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (inside(x, y)) continue;
            ASSERT_THAT(frame.At(x, y), test::IsColor(Color::Black())) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace qv::engine

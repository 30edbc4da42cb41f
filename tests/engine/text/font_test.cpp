#include "engine/text/font.h"

#include <gmock/gmock.h>

#include "base/file.h"
#include "engine/render/material.h"
#include "engine/text/typeface.h"
#include "support/world_fixture.h"

namespace qv::engine {
namespace {

class Fonts : public test::WorldFixture {
protected:
    Fonts() {
        Font::onTextureRebuilt += [this](const Ref<Font>& rebuilt) { rebuilds += rebuilt == font; };
    }

    Glyph GlyphOf(char16_t character, int size, FontStyle style = FontStyle::Normal) {
        Glyph glyph;
        EXPECT_TRUE(font->TryGetGlyph(character, size, style, glyph));
        return glyph;
    }

    /// What the glyph's coordinates show of the texture, from the top row down.
    std::vector<std::string> Look(const Glyph& glyph) {
        const Image pixels = font->GetTexture()->Read();
        const auto texel = [&](float coordinate) { return static_cast<int>(coordinate * pixels.Width()); };
        std::vector<std::string> rows;
        for (int y = texel(glyph.uv.YMax()) - 1; y >= texel(glyph.uv.y); --y) {
            std::string& row = rows.emplace_back();
            for (int x = texel(glyph.uv.x); x < texel(glyph.uv.XMax()); ++x) row += pixels.At(x, y).a > 127 ? '#' : ' ';
        }
        return rows;
    }

    static std::ptrdiff_t Ink(const std::string& row) { return std::count(row.begin(), row.end(), '#'); }

    static std::u16string Characters(int count) {
        std::u16string text;
        for (int index = 0; index < count; ++index) text += static_cast<char16_t>(u'一' + index);
        return text;
    }

    const Ref<Font> font = Font::Find("no such font");
    int rebuilds = 0;
};

TEST_F(Fonts, AChineseGlyphStandsUprightInItsQuad) {
    const Glyph glyph = GlyphOf(u'丁', 32);
    const std::vector<std::string> rows = Look(glyph);

    EXPECT_EQ(glyph.advance, 32);
    ASSERT_EQ(std::ssize(rows), glyph.maxY - glyph.minY);
    ASSERT_EQ(std::ssize(rows[0]), glyph.maxX - glyph.minX);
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

    const Glyph space = GlyphOf(' ', 48);
    EXPECT_TRUE(space.advance > 0 && space.minX == space.maxX);
    EXPECT_EQ(GlyphOf(u'中', 1'000'000).advance, Typeface::kLargestSize);
    Glyph missing;
    EXPECT_FALSE(font->TryGetGlyph(0xD800, 48, FontStyle::Normal, missing));
    EXPECT_THROW(Typeface({1, 2, 3}), InvalidDataError);
}

TEST_F(Fonts, KerningFollowsThePairAndTheSize) {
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

    font->RequestCharacters(Characters(600), 40);
    const Glyph late = GlyphOf(u'龙', 40);
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(Look(early), earlyLook);
    EXPECT_EQ(late.advance, 40);
    EXPECT_THAT(Look(late), testing::IsEmpty());

    RunFrames(3);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(font->GetMaterial()->MainTexture(), texture);
    EXPECT_GT(texture->Width(), 512);
    EXPECT_EQ(Look(GlyphOf(u'国', 40)), earlyLook);
    EXPECT_EQ(std::ssize(Look(GlyphOf(u'龙', 40))), late.maxY - late.minY);
}

TEST_F(Fonts, TheLargestTextureMakesRoomByForgetting) {
    font->RequestCharacters(Characters(120), 500);
    RunFrames(3);

    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(font->GetTexture()->Width(), 4096);
    EXPECT_GT(GlyphOf(u'龙', 500).uv.width, 0);
}

}  // namespace
}  // namespace qv::engine

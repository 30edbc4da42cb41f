/*
 * Drives Label and the TextPrinter settings behind it, through measuring, wrapping, printing into
 * Geometry and, in one test, counting pixels of a rendered frame. The printer is static state: a
 * test first sets font, size, width and encoding, then calls it, so a setting left over changes
 * whatever is measured next. Labels sit on the same printer and set it up for their own layout.
 * Tests that need exact numbers use a small bitmap font with fixed advances, while the others
 * compare sizes relative to each other. Geometry comes as four vertices per drawn character, which
 * is why the vertex indices step by four.
 */
#include "widgets/label.h"

#include <map>

#include "base/scope_exit.h"
#include "base/unicode.h"
#include "engine/text/font.h"
#include "widget_fixture.h"
#include "widgets/bitmap_font.h"
#include "widgets/geometry.h"

namespace qv::widgets {
namespace {

using namespace engine;

class LabelTest : public test::WidgetFixture {
protected:
    // The printer's settings are the process's: each test starts from their defaults, whatever ran before it.
    LabelTest() : WidgetFixture({160, 120}) {
        TextPrinter::font = nullptr;
        TextPrinter::bitmapFont = nullptr;
        TextPrinter::fontSize = 20;
        TextPrinter::spacingX = TextPrinter::spacingY = 0;
        TextPrinter::maxWidth = TextPrinter::maxLines = 0;
        TextPrinter::breakAnywhere = false;
        TextPrinter::encoding = true;
        TextPrinter::alignment = TextAlignment::Left;
        TextPrinter::tint = Color::White();
        TextPrinter::gradient = false;
        TextPrinter::gradientTop = Color::White();
        TextPrinter::gradientBottom = Color(0.7f, 0.7f, 0.7f);
        TextPrinter::premultiply = false;
    }

    // The top-left pivot keeps that corner in place while the size follows the text. The font size
    // is set before the text, and a test may still change either afterwards.
    Ref<Label> MakeLabel(std::string_view text, int size = 16) {
        auto label = MakeObject("Label", panel->Owner())->AttachComponent<Label>();
        label->Pivot(widgets::Pivot::TopLeft);
        label->GetTransform()->LocalPosition({4, 116, 0});
        label->FontSize(size);
        label->Text(text);
        return label;
    }

    /// A font of the atlas's "all" whose "a", "中" and "，" are 4 pixels wide with an advance of 5, and whose space
    /// advances 3, at its own size of 16.
    Ref<BitmapFont> MakeBitmapFont(const Ref<UIAtlas>& atlas) {
        auto font = MakeObject("Font")->AttachComponent<BitmapFont>();
        font->atlas = atlas;
        // The braces turn 'a' and ' ' into int, because the list needs one element type and the
        // two code points are already int.
        for (const int character : {int{'a'}, int{' '}, 0x4E2D, 0xFF0C}) {
            const auto glyph = New<BitmapGlyph>();
            glyph->index = character;
            // A space without a size moves the pen but adds no quad, so the vertex counts in the
            // tests below count letters only.
            glyph->width = character == ' ' ? 0 : 4;
            glyph->height = character == ' ' ? 0 : 8;
            glyph->advance = character == ' ' ? 3 : 5;
            font->Glyphs()->Add(glyph);
        }
        return font;
    }

    /// The left edge of each printed character, by its index in the text.
    static std::map<int, float> LeftEdges(std::string_view text) {
        std::vector<Vector3> points;
        std::vector<int> indices;
        TextPrinter::PrintExactCharacterPositions(text, points, indices);
        std::map<int, float> edges;
        // The printer gives two points per character, left edge first, so character i starts at
        // points[2 * i]. Indices count characters, not bytes: the second "中" of a text has index 1
        // although it starts at byte 3.
        for (std::size_t i = 0; i < indices.size(); ++i) edges[indices[i]] = points[2 * i].x;
        return edges;
    }

    /// Pixels that are mostly of the one channel.
    static int CountTinted(const Image& frame, int channel) {
        int count = 0;
        for (const Color32& p : frame.Pixels()) {
            const int values[3] = {p.r, p.g, p.b};
            // The two remainders pick the other two channels, for channel 2 those are 0 and 1. A
            // pixel of (200, 40, 40) counts as red, while white fails because its other channels
            // are not below 90, and a faint edge pixel fails the 120.
            if (values[channel] > 120 && values[(channel + 1) % 3] < 90 && values[(channel + 2) % 3] < 90) ++count;
        }
        return count;
    }
};

TEST_F(LabelTest, ItsSizeFollowsTheTextAtOnce) {
    const auto label = MakeLabel("Hello");
    const int width = label->Width();
    EXPECT_GT(width, 20);
    EXPECT_EQ(width % 2, 0);
    label->Text("Hello, world");
    EXPECT_GT(label->Width(), width);
    label->SpacingX(3);
    // Twelve characters with 3 more pixels each come to about 36, so 30 leaves room for rounding
    // and for how the last one is counted.
    EXPECT_GT(label->Width(), width + 30);
    const int oneLine = label->Height();
    label->Text("Hello\nworld");
    EXPECT_GE(label->Height(), oneLine * 2 - 2);
}

TEST_F(LabelTest, WrappedColouredChineseTextStaysRightAfterTheFontTextureGrows) {
    const auto label = MakeLabel("[ff3030]红色的字[-]和[30ff30]绿色的字[-]，中文在这里自动换行 and words wrap too");
    // With this overflow the width stays as set and the height follows the wrapped lines; that is
    // what makes the 150 below a wrapping width.
    label->Overflow(Overflow::ResizeHeight);
    label->Width(150);
    label->Text(label->Text() + " ");
    EXPECT_NE(label->ProcessedText().find('\n'), std::string::npos);
    EXPECT_GT(label->Height(), 40);
    Image frame = Render();
    test::SavePng(frame, "chinese_text");
    // These counts are the baseline for the second rendering, so they must be taken before the
    // font's texture changes.
    const int red = CountTinted(frame, 0);
    const int green = CountTinted(frame, 1);
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);

    // Many large glyphs fill the font's texture, which grows and moves every glyph.
    const Ref<Font> font = label->CurrentFont();
    // The reference is kept because growth happens in the same texture object: its width is
    // compared with the one saved here.
    const Ref<Texture2D> texture = font->GetTexture();
    const int side = texture->Width();
    std::u16string many;
    // 400 different characters at size 60 are needed besides the label's own glyphs of size 16,
    // which is more than the texture holds at first.
    for (char16_t c = 0x4E00; c < 0x4E00 + 400; ++c) many += c;
    font->RequestCharacters(many, 60);
    RunFrames(2);
    EXPECT_GT(texture->Width(), side);
    // A label still using the old texture coordinates would draw other parts of the texture and
    // lose its colours. The counts may differ by a tenth plus 2, so a baseline of 200 accepts 178
    // to 222.
    frame = Render();
    test::SavePng(frame, "chinese_text_after_growth");
    // NOLINTNEXTLINE(bugprone-integer-division): whole pixels
    EXPECT_NEAR(CountTinted(frame, 0), red, red / 10 + 2);
    // NOLINTNEXTLINE(bugprone-integer-division): whole pixels
    EXPECT_NEAR(CountTinted(frame, 1), green, green / 10 + 2);
}

TEST_F(LabelTest, AGradientRunsFromTheTopOfEachLineToItsBottom) {
    const auto label = MakeLabel("Tall");
    label->ApplyGradient(true);
    label->GradientTop(engine::Color::White());
    label->GradientBottom(engine::Color::Black());
    // The geometry is read from the label after a frame has run, since that is when it gets
    // filled.
    RunFrames();
    const Geometry& geometry = label->GetGeometry();
    ASSERT_GE(geometry.cols.size(), 4u);
    // Each quad's top vertices are lighter than its bottom ones.
    EXPECT_GT(geometry.cols[1].r, geometry.cols[0].r);
    // A quad's vertices run bottom left, top left, top right, bottom right, so 1 and 2 are the top
    // pair. Red alone is enough to compare, as every step from white to black is grey.
    EXPECT_GT(geometry.cols[2].r, geometry.cols[3].r);
}

TEST_F(LabelTest, OtherPlayersCodesAndBrokenTextAreHarmless) {
    struct Case {
        std::string text;
        std::string stripped;
    };
    // Codes vanish even when nothing is open or nothing closes them. Five digits, letters that are
    // not hexadecimal and a lone bracket stay as text, while eight digits are a colour with alpha.
    // The bytes ff and fe become one replacement character each, but the cut-off sequence e4 b8
    // becomes a single one.
    const std::vector<Case> cases = {
        {"[-][-]abc[-]", "abc"},
        {"[ff0000]open to the end", "open to the end"},
        {"[/b]closing nothing[b]", "closing nothing"},
        {"[12345] [gg0000] [", "[12345] [gg0000] ["},
        {"[ff00ff80]alpha[-]", "alpha"},
        {"bad \xff\xfe bytes \xe4\xb8", ToUtf8(u"bad \xFFFD\xFFFD bytes \xFFFD")},
    };
    const auto label = MakeLabel("");
    for (const Case& c : cases) {
        EXPECT_EQ(TextPrinter::StripSymbols(c.text), c.stripped) << c.text;
        label->Text(c.text);
        EXPECT_GT(label->Width(), 2) << c.text;
    }
    Render();
    // Without encoding all nine characters of "[ff0000]x" are drawn, with it only the "x".
    // Switching it must lay the text out again, since the text itself does not change in between.
    label->SupportEncoding(false);
    label->Text("[ff0000]x");
    const int raw = label->Width();
    label->SupportEncoding(true);
    EXPECT_LT(label->Width(), raw);
}

// A "[" is looked at only as far as the longest code, so a line of a million of them reads in one pass; it once read
// the rest of the line from each of them.
TEST_F(LabelTest, AMillionOpeningBracketsReadAsTextInOnePass) {
    const std::string brackets(1'000'000, '[');
    // The last plain bracket stands directly before "[b]", so a bracket that fails as a code must
    // not swallow the start of the real one after it.
    EXPECT_EQ(TextPrinter::StripSymbols(brackets + "[b]x[ff0000]y[-]"), brackets + "xy");
    EXPECT_EQ(TextPrinter::StripSymbols("[gggggggg]"), "[gggggggg]");
    EXPECT_EQ(TextPrinter::StripSymbols("[ff0000ff]z"), "z");

    TextPrinter::font = Font::Find("");
    TextPrinter::fontSize = 12;
    // Measured with no maximum width, so the long text below stays on one line too.
    const float one = TextPrinter::CalculatePrintedSize("[").x;
    ASSERT_GT(one, 0);
    // The comparison can be exact because floats hold whole numbers up to 16,777,216: with an
    // advance of 5 pixels the sum is 5,000,000 without rounding. The trailing "[b]" adds nothing.
    EXPECT_EQ(TextPrinter::CalculatePrintedSize(brackets + "[b]").x, one * 1'000'000);
}

TEST_F(LabelTest, RandomChatOfCodesAndBrokenBytesPrintsWithoutHarm) {
    TextPrinter::font = Font::Find("");
    TextPrinter::fontSize = 12;
    TextPrinter::maxLines = 3;
    TextPrinter::maxWidth = 60;
    // The pieces are chosen to join into new sequences: "[/" followed by "]", a truncated
    // character before a code, or a bracket before a whole code. The last one lies beyond U+FFFF
    // and needs a surrogate pair in UTF-16.
    constexpr std::string_view kPieces[] = {"[",    "]",        "[-]",        "[ff0000]", "[b]",
                                            "[/i]", "\xe4\xb8", "\xff",       "中",       " ",
                                            "\n",   "a",        "[12345678]", "[/",       "\xf0\x9f\x98\x80"};
    // A fixed seed gives the same 300 texts in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < 24; ++i) {
            // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
            // The piece is picked from the high half, as the low bits of such a generator repeat
            // after short periods.
            seed = seed * 1664525u + 1013904223u;
            text += kPieces[(seed >> 16) % std::size(kPieces)];
        }
        std::string wrapped;
        // The result is ignored on purpose: many texts need more than three lines and are cut,
        // which returns false.
        TextPrinter::WrapText(text, wrapped);
        Geometry geometry;
        TextPrinter::Print(wrapped, geometry);
        // Whatever the text, the geometry must consist of whole quads with one colour per vertex,
        // or drawing would read past one of the arrays.
        EXPECT_EQ(geometry.verts.size() % 4, 0u);
        EXPECT_EQ(geometry.verts.size(), geometry.cols.size());
        EXPECT_LE(TextPrinter::CalculatePrintedSize(wrapped).x, 60);
    }
    TextPrinter::maxLines = 0;
    TextPrinter::maxWidth = 0;
}

TEST_F(LabelTest, LinesBreakAtSpacesAndTheLimitOfLinesCutsTheRest) {
    TextPrinter::font = Font::Find("");
    TextPrinter::fontSize = 16;
    TextPrinter::encoding = true;
    // The width is measured while no maximum is set. It holds "hello " and three more letters, so
    // "world" does not fit behind it and moves down as a whole.
    TextPrinter::maxWidth = static_cast<int>(TextPrinter::CalculatePrintedSize("hello wor").x);
    TextPrinter::maxLines = 0;
    std::string wrapped;
    // The result is true when the whole text found room. Each break takes the place of the space
    // it happens at.
    EXPECT_TRUE(TextPrinter::WrapText("hello world again", wrapped));
    EXPECT_EQ(wrapped, "hello\nworld\nagain");
    // A line that ends right after its space moves nothing down: the next character starts the next line.
    const int saved = TextPrinter::maxWidth;
    // The difference is the width of "hello " including its space, which measuring alone might not
    // count. Both texts are measured under the old maximum, where "hello a" still fits on one
    // line.
    TextPrinter::maxWidth =
        static_cast<int>(TextPrinter::CalculatePrintedSize("hello a").x - TextPrinter::CalculatePrintedSize("a").x);
    EXPECT_TRUE(TextPrinter::WrapText("hello a", wrapped));
    EXPECT_EQ(wrapped, "hello\na");
    TextPrinter::maxWidth = saved;
    TextPrinter::maxLines = 2;
    // The third line does not fit the limit: the result is false and the output ends with the
    // second line, without a trailing break.
    EXPECT_FALSE(TextPrinter::WrapText("hello world again", wrapped));
    EXPECT_EQ(wrapped, "hello\nworld");
    TextPrinter::maxLines = 0;
    // One word wider than the line has no space to break at, so it is split between letters even
    // though breakAnywhere is off. The code at the front takes no width and is kept in the output.
    EXPECT_TRUE(TextPrinter::WrapText("[ff0000]aaaaaaaaaaaaaaaaaaaa", wrapped));
    EXPECT_EQ(wrapped.rfind("[ff0000]", 0), 0u);
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
    TextPrinter::maxWidth = 0;
}

TEST_F(LabelTest, TextMeasuredFromAStartCountsTheRestOfEachLineItWrapsPast) {
    TextPrinter::font = Font::Find("");
    TextPrinter::fontSize = 16;
    TextPrinter::maxLines = 0;
    TextPrinter::maxWidth = 0;
    const float a = TextPrinter::CalculatePrintedSize("a").x;
    ASSERT_GT(a, 0);
    // In the result, x is where the text ends on its last line and y is the whole distance
    // covered, including what was left unused at the end of a line.
    EXPECT_EQ(TextPrinter::MeasureFrom("aa", 0), Vector2(2 * a, 2 * a));
    TextPrinter::maxWidth = static_cast<int>(5 * a);
    struct Case {
        float start;
        Vector2 measured;
    };
    // With a line of 5a, starting at 3a puts two letters on the first line and two on the next: x
    // is 2a, y is 4a. Starting at 4a + 1 leaves a - 1, too little for a letter, so y is (a - 1) +
    // 4a = 5a - 1.
    const Case cases[] = {
        {3 * a, {2 * a, 4 * a}},          // the line is filled exactly, then two more
        {4 * a + 1, {4 * a, 5 * a - 1}},  // nothing fits: the rest of the line counts
        {0, {4 * a, 4 * a}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextPrinter::MeasureFrom("aaaa", c.start), c.measured) << c.start;
    TextPrinter::maxWidth = 0;
}

TEST_F(LabelTest, EachPrintedCharacterHasItsEdgesAndItsIndex) {
    TextPrinter::font = Font::Find("");
    TextPrinter::fontSize = 16;
    TextPrinter::maxWidth = 0;
    TextPrinter::encoding = true;
    TextPrinter::alignment = TextAlignment::Left;
    std::vector<Vector3> points;
    std::vector<int> indices;
    TextPrinter::PrintExactCharacterPositions("a[ff0000]b\ncd", points, indices);
    // The code fills indices 1 to 8 and the line break is 10; neither gets points, yet both count,
    // so "b" is 9 and "c" is 11.
    EXPECT_EQ(indices, (std::vector<int>{0, 9, 11, 12}));
    // Each character has two points, its top left and its bottom right, with y falling from 0 at
    // the top of the first line.
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[0], Vector3(0, 0, 0));
    EXPECT_EQ(points[2].x, points[1].x) << "b starts where a ends";
    EXPECT_EQ(points[4].x, 0) << "c starts the second line";
    EXPECT_EQ(points[4].y, points[1].y - static_cast<float>(TextPrinter::spacingY)) << "below the first line";
    EXPECT_LT(points[5].y, points[4].y);
}

TEST_F(LabelTest, ABitmapFontDrawsItsGlyphsAndItsSymbolsInTheirOwnColours) {
    const auto atlas = MakeAtlas({255, 255, 255}, 16);
    atlas->Records()->Add(New<SpriteRecord>("smile", 8, 0, 8, 8));
    const auto font = MakeBitmapFont(atlas);
    font->AddSymbol(":)", "smile");
    // ":" is also the start of ":)", so the printer has two candidates at the same place and must
    // try the longer one first.
    font->AddSymbol(":", "missing");

    TextPrinter::bitmapFont = font;
    // A failed ASSERT returns from the test at once, and this still clears the static setting,
    // which would otherwise keep pointing at the font.
    const ScopeExit reset([] { TextPrinter::bitmapFont = nullptr; });
    TextPrinter::fontSize = font->defaultSize;
    TextPrinter::maxWidth = 0;
    TextPrinter::encoding = true;
    TextPrinter::tint = Color(1, 0, 0);
    // The width is 5 + 8 + 5: the picture's own 8 pixels between two advances. The height is the
    // font size.
    EXPECT_EQ(TextPrinter::CalculatePrintedSize("a:)a"), Vector2(18, 16)) << "the longest sequence wins";
    std::vector<Vector3> points;
    std::vector<int> indices;
    TextPrinter::PrintExactCharacterPositions("a:)a", points, indices);
    // A sequence is one printed item and takes the index of its first character, so 2 is missing.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 3}));

    Geometry geometry;
    TextPrinter::Print("a:)a", geometry);
    // Three quads: vertices 0 to 3 are the first "a", 4 to 7 the picture.
    ASSERT_EQ(geometry.cols.size(), 12u);
    EXPECT_EQ(geometry.cols[0], Color32(255, 0, 0)) << "a glyph takes the tint";
    EXPECT_EQ(geometry.cols[4], Color32(255, 255, 255)) << "a picture keeps its own";
    // Vertex 4 is the picture's bottom left. Its left is 8 / 16, and since v runs upwards while
    // the record counts from the top, its bottom is 1 - 8 / 16.
    EXPECT_EQ(geometry.uvs[4], Vector2(0.5f, 0.5f));

    TextPrinter::encoding = false;
    // The font has no glyph for ":" or ")", so these add nothing and only the two advances of 5
    // remain.
    EXPECT_EQ(TextPrinter::CalculatePrintedSize("a:)a").x, 10) << "without encoding a sequence is its characters";
    TextPrinter::encoding = true;
    // Twice the font's own size of 16 scales glyphs and pictures alike: 18 by 16 becomes 36 by 32.
    TextPrinter::fontSize = 32;
    EXPECT_EQ(TextPrinter::CalculatePrintedSize("a:)a"), Vector2(36, 32));
    TextPrinter::tint = Color::White();

    // A label draws with it from the atlas; one without it is not touched by it.
    const auto plain = MakeLabel("a:)a");
    const int plainWidth = plain->Width();
    const auto label = MakeLabel("a:)a");
    label->BitmapFont(font);
    label->FontSize(font->defaultSize);
    EXPECT_EQ(label->Width(), 18);
    EXPECT_EQ(label->Material(), atlas->SpriteMaterial());
    // The test itself put a font here earlier, so null shows that a label clears the setting after
    // its layout instead of restoring the previous value.
    EXPECT_EQ(TextPrinter::bitmapFont, nullptr) << "the label leaves the printer as others expect it";
    // Going to another text and back makes this label lay itself out again after the other one has
    // used the bitmap font.
    plain->Text("a:)a ");
    plain->Text("a:)a");
    EXPECT_EQ(plain->Width(), plainWidth);
}

TEST_F(LabelTest, JustifiedLinesReachTheFullWidthButAParagraphsLastLineStaysLeft) {
    TextPrinter::bitmapFont = MakeBitmapFont(MakeAtlas({255, 255, 255}, 16));
    const ScopeExit reset([] {
        TextPrinter::bitmapFont = nullptr;
        TextPrinter::alignment = TextAlignment::Left;
        TextPrinter::maxWidth = 0;
    });
    TextPrinter::fontSize = 16;
    TextPrinter::encoding = false;
    TextPrinter::maxLines = 0;
    TextPrinter::maxWidth = 30;
    // "aa aa " wraps before the last word; "aaaa" ends its paragraph, and so does the last line.
    const std::string words = "aa aa aaaa\naa aa";
    struct Case {
        TextAlignment alignment;
        float wrappedWordAt, lastWordAt;
        float width;
    };
    const Case cases[] = {
        {TextAlignment::Left, 13, 13, 23},
        {TextAlignment::Automatic, 13, 13, 23},  // left-to-right text reads from the left
        {TextAlignment::Justified, 20, 13, 30},  // the 7 spare pixels go into the one space
    };
    for (const Case& c : cases) {
        TextPrinter::alignment = c.alignment;
        std::map<int, float> edges = LeftEdges(words);
        EXPECT_EQ(edges[3], c.wrappedWordAt) << static_cast<int>(c.alignment);
        EXPECT_EQ(edges[1], 5) << "letters of a word stay together";
        EXPECT_EQ(edges[6], 0) << "the next line starts at the left";
        EXPECT_EQ(edges[9], 15) << "a line that a break ends is not spread";
        EXPECT_EQ(edges[14], c.lastWordAt);
        EXPECT_EQ(TextPrinter::CalculatePrintedSize(words).x, c.width);
    }

    // Chinese spreads between its characters: 2 spare pixels over 5 gaps.
    TextPrinter::alignment = TextAlignment::Justified;
    TextPrinter::maxWidth = 32;
    const std::string chinese = "中中中中中中中";
    // Spare pixels are handed out whole: character i gets the integer part of i * 2 / 5 on top of
    // i * 5. So 2 stays at 10, 3 moves to 16, and 5 moves to 27, ending at 32. The seventh starts
    // the next line.
    std::map<int, float> edges = LeftEdges(chinese);
    const float expected[] = {0, 5, 10, 16, 21, 27, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(edges[i], expected[i]) << i;
    EXPECT_EQ(TextPrinter::CalculatePrintedSize(chinese).x, 32) << "the wrapped line's last advance ends at the width";
}

TEST_F(LabelTest, ChineseBreaksBeforeTheCharacterThatPassesTheWidthButNotBeforeClosingPunctuation) {
    TextPrinter::bitmapFont = MakeBitmapFont(MakeAtlas({255, 255, 255}, 16));
    const ScopeExit reset([] {
        TextPrinter::bitmapFont = nullptr;
        TextPrinter::maxWidth = 0;
    });
    TextPrinter::fontSize = 16;
    TextPrinter::encoding = false;
    TextPrinter::maxLines = 0;
    // Six advances of 5 make 30, and a seventh would make 35. In the mixed case the four letters
    // count just the same, and the line may break between Chinese characters without any space.
    TextPrinter::maxWidth = 32;  // six characters
    const std::pair<std::string, std::string> cases[] = {
        {"中中中中中中中", "中中中中中中\n中"},
        {"中中中中中中，", "中中中中中\n中，"},  // the comma takes the character before it along
        {"aaaa中中中", "aaaa中中\n中"},
    };
    for (const auto& [text, expected] : cases) {
        std::string wrapped;
        EXPECT_TRUE(TextPrinter::WrapText(text, wrapped));
        EXPECT_EQ(wrapped, expected);
    }
}

TEST_F(LabelTest, PremultipliedPrintingGivesColoursTimesTheirAlpha) {
    TextPrinter::bitmapFont = MakeBitmapFont(MakeAtlas({255, 255, 255}, 16));
    const ScopeExit reset([] {
        TextPrinter::bitmapFont = nullptr;
        TextPrinter::premultiply = false;
        TextPrinter::tint = Color::White();
    });
    TextPrinter::fontSize = 16;
    TextPrinter::maxWidth = 0;
    TextPrinter::encoding = true;
    TextPrinter::gradient = false;
    TextPrinter::tint = Color(1, 0.5f, 0, 0.5f);
    // A code's colour is multiplied by the tint, alpha included: green under (1, 0.5, 0, 0.5)
    // gives (0, 0.5, 0, 0.5). Premultiplying then scales red, green and blue by that 0.5 and
    // leaves alpha alone, giving (0, 0.25, 0, 0.5).
    for (const bool premultiply : {false, true}) {
        TextPrinter::premultiply = premultiply;
        Geometry geometry;
        TextPrinter::Print("a[00ff00]a", geometry);
        ASSERT_EQ(geometry.cols.size(), 8u);
        const float scale = premultiply ? 0.5f : 1;
        EXPECT_EQ(geometry.cols[0], Color32(Color(scale, 0.5f * scale, 0, 0.5f))) << premultiply;
        EXPECT_EQ(geometry.cols[4], Color32(Color(0, 0.5f * scale, 0, 0.5f))) << "codes too, after the tint";
    }

    const auto material = New<Material>(Shader::Find("Unlit/Text Premultiplied"));
    EXPECT_TRUE(TextPrinter::IsPremultiplied(material));
    EXPECT_FALSE(TextPrinter::IsPremultiplied(New<Material>(Shader::Find("Unlit/Text"))));
    EXPECT_FALSE(TextPrinter::IsPremultiplied(nullptr));

    // A label whose bitmap font draws with such a shader prints so; one with the plain text shader does not.
    const auto atlas = MakeAtlas({255, 255, 255}, 16);
    // The texture must be copied before the next line replaces the material it is read from.
    material->MainTexture(atlas->SpriteMaterial()->MainTexture());
    atlas->SpriteMaterial(material);
    const auto label = MakeLabel("a");
    label->BitmapFont(MakeBitmapFont(atlas));
    label->Color({1, 1, 0, 0.5f});
    const auto plain = MakeLabel("a");
    plain->Color({1, 1, 0, 0.5f});
    RunFrames();
    ASSERT_EQ(label->GetGeometry().cols.size(), 4u);
    EXPECT_EQ(label->GetGeometry().cols[0], Color32(Color(0.5f, 0.5f, 0, 0.5f)));
    ASSERT_FALSE(plain->GetGeometry().cols.empty());
    EXPECT_EQ(plain->GetGeometry().cols[0], Color32(Color(1, 1, 0, 0.5f)));
}

TEST_F(LabelTest, AnAutomaticLabelAlignsItsLinesToTheSideOfItsPivotAndAJustifiedOneSpreadsWrappedLines) {
    const auto font = MakeBitmapFont(MakeAtlas({255, 255, 255}, 16));
    // The two lines are 20 and 10 wide. Centring shifts the shorter by half the difference, right
    // alignment by all of it, and an explicit alignment wins over the pivot.
    struct Case {
        Pivot pivot;
        TextAlignment alignment;
        float shortLineShift;  // of "aa" under "aaaa", 10 pixels narrower
    };
    const Case cases[] = {
        {Pivot::TopLeft, TextAlignment::Automatic, 0},
        {Pivot::Top, TextAlignment::Automatic, 5},
        {Pivot::BottomRight, TextAlignment::Automatic, 10},
        {Pivot::TopRight, TextAlignment::Left, 0},
    };
    for (const Case& c : cases) {
        const auto label = MakeLabel("aaaa\naa");
        label->BitmapFont(font);
        label->FontSize(font->defaultSize);
        label->Pivot(c.pivot);
        label->Alignment(c.alignment);
        RunFrames();
        const auto& verts = label->GetGeometry().verts;
        ASSERT_EQ(verts.size(), 24u);
        // Vertex 16 opens the fifth quad, the first letter of the second line. Taking the
        // difference removes the offset that the pivot gives the whole text.
        EXPECT_EQ(verts[16].x - verts[0].x, c.shortLineShift) << static_cast<int>(c.pivot);
    }

    const auto label = MakeLabel("aa aa aaaa");
    label->BitmapFont(font);
    label->FontSize(font->defaultSize);
    label->Overflow(Overflow::ResizeHeight);
    label->Width(30);
    label->Alignment(TextAlignment::Justified);
    RunFrames();
    EXPECT_EQ(label->ProcessedText(), "aa aa\naaaa");
    const auto& verts = label->GetGeometry().verts;
    // Eight letters give 32 vertices, as the space has none. Vertex 8 is therefore the second
    // word's first letter, expected at 30 - 10 = 20, and vertex 16 the first of the second line.
    ASSERT_EQ(verts.size(), 32u);
    EXPECT_EQ(verts[4].x - verts[0].x, 5);
    EXPECT_EQ(verts[8].x - verts[0].x, 20) << "the wrapped line's second word moves to end at the width";
    EXPECT_EQ(verts[16].x - verts[0].x, 0) << "the last line stays at the left";
}

}  // namespace
}  // namespace qv::widgets

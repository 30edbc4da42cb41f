#include "widgets/label.h"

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
    LabelTest() : WidgetFixture({160, 120}) {}

    Ref<Label> MakeLabel(std::string_view text, int size = 16) {
        auto label = MakeObject("Label", panel->Owner())->AttachComponent<Label>();
        label->Pivot(widgets::Pivot::TopLeft);
        label->GetTransform()->LocalPosition({4, 116, 0});
        label->FontSize(size);
        label->Text(text);
        return label;
    }

    /// Pixels that are mostly of the one channel.
    static int CountTinted(const Image& frame, int channel) {
        int count = 0;
        for (const Color32& p : frame.Pixels()) {
            const int values[3] = {p.r, p.g, p.b};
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
    EXPECT_GT(label->Width(), width + 30);
    const int oneLine = label->Height();
    label->Text("Hello\nworld");
    EXPECT_GE(label->Height(), oneLine * 2 - 2);
}

TEST_F(LabelTest, WrappedColouredChineseTextStaysRightAfterTheFontTextureGrows) {
    const auto label = MakeLabel("[ff3030]红色的字[-]和[30ff30]绿色的字[-]，中文在这里自动换行 and words wrap too");
    label->Overflow(Overflow::ResizeHeight);
    label->Width(150);
    label->Text(label->Text() + " ");
    EXPECT_NE(label->ProcessedText().find('\n'), std::string::npos);
    EXPECT_GT(label->Height(), 40);
    Image frame = Render();
    test::SavePng(frame, "chinese_text");
    const int red = CountTinted(frame, 0);
    const int green = CountTinted(frame, 1);
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);

    // Many large glyphs fill the font's texture, which grows and moves every glyph.
    const Ref<Font> font = label->CurrentFont();
    const Ref<Texture2D> texture = font->GetTexture();
    const int side = texture->Width();
    std::u16string many;
    for (char16_t c = 0x4E00; c < 0x4E00 + 400; ++c) many += c;
    font->RequestCharacters(many, 60);
    RunFrames(2);
    EXPECT_GT(texture->Width(), side);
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
    RunFrames();
    const Geometry& geometry = label->GetGeometry();
    ASSERT_GE(geometry.cols.size(), 4u);
    // Each quad's top vertices are lighter than its bottom ones.
    EXPECT_GT(geometry.cols[1].r, geometry.cols[0].r);
    EXPECT_GT(geometry.cols[2].r, geometry.cols[3].r);
}

TEST_F(LabelTest, OtherPlayersCodesAndBrokenTextAreHarmless) {
    struct Case {
        std::string text;
        std::string stripped;
    };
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
    label->SupportEncoding(false);
    label->Text("[ff0000]x");
    const int raw = label->Width();
    label->SupportEncoding(true);
    EXPECT_LT(label->Width(), raw);
}

TEST_F(LabelTest, RandomChatOfCodesAndBrokenBytesPrintsWithoutHarm) {
    TextPrinter::font = Font::Find("");
    TextPrinter::fontSize = 12;
    TextPrinter::maxLines = 3;
    TextPrinter::maxWidth = 60;
    constexpr std::string_view kPieces[] = {"[",    "]",        "[-]",        "[ff0000]", "[b]",
                                            "[/i]", "\xe4\xb8", "\xff",       "中",       " ",
                                            "\n",   "a",        "[12345678]", "[/",       "\xf0\x9f\x98\x80"};
    std::uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < 24; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += kPieces[(seed >> 16) % std::size(kPieces)];
        }
        std::string wrapped;
        TextPrinter::WrapText(text, wrapped);
        Geometry geometry;
        TextPrinter::Print(wrapped, geometry);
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
    TextPrinter::maxWidth = static_cast<int>(TextPrinter::CalculatePrintedSize("hello wor").x);
    TextPrinter::maxLines = 0;
    std::string wrapped;
    EXPECT_TRUE(TextPrinter::WrapText("hello world again", wrapped));
    EXPECT_EQ(wrapped, "hello\nworld\nagain");
    // A line that ends right after its space moves nothing down: the next character starts the next line.
    const int saved = TextPrinter::maxWidth;
    TextPrinter::maxWidth =
        static_cast<int>(TextPrinter::CalculatePrintedSize("hello a").x - TextPrinter::CalculatePrintedSize("a").x);
    EXPECT_TRUE(TextPrinter::WrapText("hello a", wrapped));
    EXPECT_EQ(wrapped, "hello\na");
    TextPrinter::maxWidth = saved;
    TextPrinter::maxLines = 2;
    EXPECT_FALSE(TextPrinter::WrapText("hello world again", wrapped));
    EXPECT_EQ(wrapped, "hello\nworld");
    TextPrinter::maxLines = 0;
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
    EXPECT_EQ(TextPrinter::MeasureFrom("aa", 0), Vector2(2 * a, 2 * a));
    TextPrinter::maxWidth = static_cast<int>(5 * a);
    struct Case {
        float start;
        Vector2 measured;
    };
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
    EXPECT_EQ(indices, (std::vector<int>{0, 9, 11, 12}));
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
    const auto font = MakeObject("Font")->AttachComponent<BitmapFont>();
    font->atlas = atlas;
    const auto a = New<BitmapGlyph>();
    a->index = 'a';
    a->width = 4;
    a->height = 8;
    a->advance = 5;
    font->Glyphs()->Add(a);
    font->AddSymbol(":)", "smile");
    font->AddSymbol(":", "missing");

    TextPrinter::bitmapFont = font;
    const ScopeExit reset([] { TextPrinter::bitmapFont = nullptr; });
    TextPrinter::fontSize = font->defaultSize;
    TextPrinter::maxWidth = 0;
    TextPrinter::encoding = true;
    TextPrinter::tint = Color(1, 0, 0);
    EXPECT_EQ(TextPrinter::CalculatePrintedSize("a:)a"), Vector2(18, 16)) << "the longest sequence wins";
    std::vector<Vector3> points;
    std::vector<int> indices;
    TextPrinter::PrintExactCharacterPositions("a:)a", points, indices);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 3}));

    Geometry geometry;
    TextPrinter::Print("a:)a", geometry);
    ASSERT_EQ(geometry.cols.size(), 12u);
    EXPECT_EQ(geometry.cols[0], Color32(255, 0, 0)) << "a glyph takes the tint";
    EXPECT_EQ(geometry.cols[4], Color32(255, 255, 255)) << "a picture keeps its own";
    EXPECT_EQ(geometry.uvs[4], Vector2(0.5f, 0.5f));

    TextPrinter::encoding = false;
    EXPECT_EQ(TextPrinter::CalculatePrintedSize("a:)a").x, 10) << "without encoding a sequence is its characters";
    TextPrinter::encoding = true;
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
    EXPECT_EQ(TextPrinter::bitmapFont, nullptr) << "the label leaves the printer as others expect it";
    plain->Text("a:)a ");
    plain->Text("a:)a");
    EXPECT_EQ(plain->Width(), plainWidth);
}

}  // namespace
}  // namespace qv::widgets

/*
 * Checks two kinds of text that draw from the same dynamic font: a toolkit label, which prints
 * into a geometry buffer beneath a panel, and world text, which builds a mesh of its own. Layout
 * tests work out the expected corners from the font's metrics, so they hold for whatever sizes the
 * font reports. Screen tests render a frame and count or compare its pixels. When the font's
 * texture grows its glyphs move, so tests force that growth and expect both kinds to look as
 * before. Outlined world labels share one static material, which has to be cleared between tests
 * and whenever a new outline width or colour is to apply.
 */
#include "ui/toolkit/qv_label.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

#include <fmt/core.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text/font.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/cs_label.h"
#include "widgets/bitmap_font.h"
#include "widgets/text_printer.h"

namespace qv {
namespace {

using namespace engine;

constexpr Color32 kBlack(0, 0, 0, 255);

/// Counts the font's rebuilds while it lasts.
class FontRebuilds {
public:
    // The body may subscribe mCounting because members are initialised before it runs. The handler
    // captures `this`, so the destructor has to remove it before the object goes away.
    explicit FontRebuilds(Ref<Font> font) : mFont(std::move(font)) { Font::onTextureRebuilt += mCounting; }
    ~FontRebuilds() { Font::onTextureRebuilt -= mCounting; }
    // A copy would carry a handler that still points at the original's counter, so copying is
    // ruled out.
    FontRebuilds(const FontRebuilds&) = delete;
    FontRebuilds& operator=(const FontRebuilds&) = delete;

    int Count() const { return mCount; }

private:
    Ref<Font> mFont;
    int mCount = 0;
    // The handler is kept as a member so that the same one can be added and later removed.
    const decltype(Font::onTextureRebuilt)::Handler mCounting = [this](const Ref<Font>& rebuilt) {
        // The comparison adds 1 for the watched font and 0 for another, as the event reports the
        // rebuilds of all fonts.
        mCount += rebuilt == mFont;
    };
};

class QVLabelTest : public test::ToolkitFixture {
protected:
    QVLabelTest() : ToolkitFixture({160, 90}) {}

    Ref<QVLabel> MakeLabel(std::string_view text) {
        // The label hangs beneath the panel's object. Its position is the top centre of its text:
        // 80 is the middle of the 160-pixel screen, and 80 of 90 leaves room for lines below.
        auto label = MakeObject("Label", panel->Owner())->AttachComponent<QVLabel>();
        label->trueTypeFont(Font::Find("simhei"));
        label->fontSize(20);
        label->GetTransform()->LocalPosition({80, 80, 0});
        label->text(text);
        return label;
    }
};

TEST_F(QVLabelTest, ABackslashNBreaksTheLineAndTheSizeIsEven) {
    // The literal holds four characters, with a real backslash before the n; the setter turns the
    // two into one line break, which is what text() gives back.
    const auto label = MakeLabel("a\\nb");
    EXPECT_EQ(label->text(), "a\nb");
    EXPECT_EQ(label->width() % 2, 0);
    EXPECT_EQ(label->height() % 2, 0);
    const int twoLines = label->height();
    label->text("ab");
    EXPECT_LT(label->height(), twoLines);
    // Sizes are limited to the range 0 to 256 at both ends.
    label->fontSize(300);
    EXPECT_EQ(label->fontSize(), 256);
    label->fontSize(-3);
    EXPECT_EQ(label->fontSize(), 0);
}

TEST_F(QVLabelTest, TheDefaultOutlineDrawsFourBlackCopiesBeneathTheText) {
    const auto label = MakeLabel("Hi");
    // The count of vertices without an effect is the unit for the checks on the outlined text.
    label->effectStyle(QVLabel::Effect::None);
    RunFrames();
    const std::size_t plain = label->geometry.verts.size();
    ASSERT_GT(plain, 0u);
    const Vector3 firstPlain = label->geometry.verts[0];

    label->effectStyle(QVLabel::Effect::Outline);
    label->MarkAsChanged();
    camera->background = Color::Grey();
    const Image frame = Render();
    test::SavePng(frame, "toolkit_label_outline");
    const auto& verts = label->geometry.verts;
    const auto& cols = label->geometry.cols;
    // The four copies come first and the text last, so the text draws on top of them. "Hi" takes 8
    // vertices, so the outlined label has 40 and the text itself begins at index 32.
    ASSERT_EQ(verts.size(), plain * 5);
    EXPECT_EQ(cols[0], kBlack);
    EXPECT_EQ(cols[plain * 4], Color32(255, 255, 255, 255));
    EXPECT_EQ(verts[plain * 4], firstPlain);
    // The first copy lies one unit to the right and one down.
    EXPECT_EQ(verts[0], firstPlain + Vector3(1, -1, 0));
    // The label's origin is the top centre of its text.
    EXPECT_LT(firstPlain.x, 0);
    EXPECT_LE(firstPlain.y, 0);

    int dark = 0, light = 0;
    for (const Color32& p : frame.Pixels()) {
        if (p.r > 200 && p.g > 200) ++light;
    }
    // Black is counted only in a box round the text. The background is mid grey and falls into
    // neither count.
    for (int y = 40; y < 90; ++y) {
        for (int x = 60; x < 100; ++x) {
            const Color32 p = frame.At(x, y);
            if (p == kBlack) ++dark;
        }
    }
    EXPECT_GT(light, 10);
    EXPECT_GT(dark, 10);
}

TEST_F(QVLabelTest, AlignmentAloneWaitsAndHalfTransparentGlyphsGetHalfShadows) {
    const auto label = MakeLabel("Hi");
    label->effectStyle(QVLabel::Effect::Shadow);
    label->color({1, 1, 1, 0.5f});
    RunFrames();
    // Changing the alignment alone does not mark the label for printing, so the frame that follows
    // leaves the vertices as they were.
    label->alignment(QVLabel::Alignment::Left);
    const auto before = label->geometry.verts;
    RunFrames();
    EXPECT_EQ(label->geometry.verts, before);
    // The shadow fills the first half of the buffer and the text the second, so `half` is the
    // text's first vertex. A text alpha of 128 calls for a shadow alpha near 64; the tolerance of
    // 2 allows for rounding.
    const std::size_t half = label->geometry.cols.size() / 2;
    // NOLINTNEXTLINE(bugprone-integer-division): whole pixels
    EXPECT_NEAR(label->geometry.cols[0].a, label->geometry.cols[half].a / 2, 2);
}

TEST_F(QVLabelTest, ABitmapFontDrawsItsOwnGlyphsScaledToTheFontSizeAndOneFontDropsTheOther) {
    const auto atlas = test::MakeAtlas({255, 255, 255}, 16);
    const auto font = MakeObject("Bitmap Font")->AttachComponent<widgets::BitmapFont>();
    font->atlas = atlas;
    const auto a = New<widgets::BitmapGlyph>();
    a->index = 'a';
    // The advance is one more than the width, so that a mix-up of the two would show: the label's
    // width follows from the advance, a quad's from the glyph's width.
    a->width = 4;
    a->height = 8;
    a->advance = 5;
    font->Glyphs()->Add(a);

    const auto label = MakeLabel("aa");
    label->effectStyle(QVLabel::Effect::None);
    // This setter takes either kind of font, and setting one kind clears the other.
    label->ambigiousFont(font);
    EXPECT_EQ(label->bitmapFont(), font);
    EXPECT_EQ(label->trueTypeFont(), nullptr) << "a bitmap font drops the true-type one";
    EXPECT_TRUE(label->isValid());
    EXPECT_EQ(label->defaultFontSize(), font->defaultSize);
    EXPECT_EQ(label->material(), atlas->SpriteMaterial());
    label->fontSize(font->defaultSize * 2);
    EXPECT_EQ(label->width(), 20) << "two advances of 5 at twice the font's own size";
    EXPECT_EQ(label->height(), 32);

    RunFrames();
    ASSERT_EQ(label->geometry.verts.size(), 8u);
    // Corner 2 is on the right and corner 0 on the left: a glyph 4 wide at twice the font's size
    // spans 8.
    EXPECT_EQ(label->geometry.verts[2].x - label->geometry.verts[0].x, 8) << "glyphs scale with the size";
    // The printer's font is static state shared by all labels, so one left behind could reach
    // whatever prints next.
    EXPECT_EQ(widgets::TextPrinter::bitmapFont, nullptr) << "the printer is left without the font";
    const Image frame = Render();
    int lit = 0;
    for (const Color32& p : frame.Pixels()) lit += p.r > 200 && p.g > 200 ? 1 : 0;
    EXPECT_GT(lit, 100) << "the glyphs show from the bitmap font's atlas";

    label->ambigiousFont(Font::Find("simhei"));
    EXPECT_EQ(label->bitmapFont(), nullptr) << "a true-type font drops the bitmap one";
    EXPECT_EQ(label->ambigiousFont(), Font::Find("simhei"));
    // An atlas is neither kind of font, so both are dropped and the label turns invalid.
    label->ambigiousFont(atlas);
    EXPECT_FALSE(label->isValid()) << "what is no font leaves the label without one";
}

TEST_F(QVLabelTest, ToolkitAndWorldTextStayRightAfterTheFontTextureGrows) {
    const auto label = MakeLabel("[ff3030]红色的字[-]");
    label->effectStyle(QVLabel::Effect::None);
    const auto world = MakeObject("World Text")->AttachComponent<CSLabel>();
    world->GetTransform()->LocalPosition({80, 30, 0});
    // Without the outline, pixels come from the glyphs alone, which keeps the counts of tinted
    // pixels simple.
    world->IsoutLine(false);
    world->fontSize(20);
    world->text("[30ff30]绿色的字[-]");
    // A pixel counts when its own channel is strong and the other weak. The code ff3030 gives red
    // 255 and green 48, which passes for channel 0 and fails for channel 1; 30ff30 does the
    // reverse.
    const auto tinted = [](const Image& frame, int channel) {
        int count = 0;
        for (const Color32& p : frame.Pixels()) {
            const int own = channel == 0 ? p.r : p.g;
            const int other = channel == 0 ? p.g : p.r;
            count += own > 120 && other < 90 ? 1 : 0;
        }
        return count;
    };
    Image frame = Render();
    const int red = tinted(frame, 0);
    const int green = tinted(frame, 1);
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);

    // Many large glyphs fill the font's texture, which grows and moves every glyph.
    const Ref<Font> font = Font::Find("simhei");
    const FontRebuilds rebuilds(font);
    // The width is read before the request, as the baseline that proves the texture has grown.
    const int side = font->GetTexture()->Width();
    std::u16string many;
    for (char16_t c = 0x4E00; c < 0x4E00 + 400; ++c) many += c;
    font->RequestCharacters(many, 60);
    // Frames run between the request and the render so that the labels can react to the moved
    // glyphs.
    RunFrames(2);
    EXPECT_GT(font->GetTexture()->Width(), side);
    frame = Render();
    test::SavePng(frame, "toolkit_text_after_growth");
    // NOLINTNEXTLINE(bugprone-integer-division): whole pixels
    EXPECT_NEAR(tinted(frame, 0), red, red / 10 + 2) << "the toolkit label printed again";
    // NOLINTNEXTLINE(bugprone-integer-division): whole pixels
    EXPECT_NEAR(tinted(frame, 1), green, green / 10 + 2) << "the world text printed again";
}

TEST_F(QVLabelTest, OnAPremultipliedShaderGlyphsAndOutlinesArePremultipliedAndLookTheSame) {
    // Translucent text with a translucent blue outline, where colours that are not premultiplied would glow.
    const Ref<Font> font = Font::Find("simhei");
    const auto premultiplied = New<Material>(Shader::Find("Unlit/Text Premultiplied"));
    // Outlined above, shadowed below; plain on the left, premultiplied on the right.
    std::vector<Ref<QVLabel>> labels;
    for (const auto effect : {QVLabel::Effect::Outline, QVLabel::Effect::Shadow}) {
        // The two positions are 80 pixels apart, half the screen's width, so that each pixel on
        // the left has its counterpart 80 further right. The order of the list is plain and
        // premultiplied outline, then plain and premultiplied shadow.
        for (const float x : {40.f, 120.f}) {
            const auto label = MakeLabel("Ab世");
            label->fontSize(24);
            label->color({1, 0.8f, 0.2f, 0.7f});
            label->effectStyle(effect);
            label->effectColor({0.2f, 0.4f, 1, 0.8f});
            label->effectDistance({2, 2});
            label->GetTransform()->LocalPosition({x, effect == QVLabel::Effect::Outline ? 80.f : 40.f, 0});
            labels.push_back(label);
        }
    }
    // Taken once the labels have asked the font for their glyphs.
    premultiplied->MainTexture(font->GetTexture());
    labels[1]->material(premultiplied);
    labels[3]->material(premultiplied);
    camera->background = Color::Grey();
    const Image frame = Render();
    test::SavePng(frame, "toolkit_label_premultiplied");
    EXPECT_FALSE(labels[0]->premultiply());
    EXPECT_TRUE(labels[1]->premultiply());

    // Every colour, the outline's and the shadow's too, is the plain one times its alpha, and only once.
    for (const std::size_t row : {0u, 2u}) {
        const auto& plain = labels[row]->geometry.cols;
        const auto& times = labels[row + 1]->geometry.cols;
        ASSERT_EQ(plain.size(), times.size());
        ASSERT_GT(plain.size(), 0u);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const Color own = plain[i].ToColor();
            // For the text colour (1, 0.8, 0.2, 0.7) this gives about (0.7, 0.56, 0.14, 0.7).
            // Multiplying twice would bring red down to 0.49, far outside the tolerance of 1 in
            // 255.
            const Color32 expected(Color(own.r * own.a, own.g * own.a, own.b * own.a, own.a));
            ASSERT_NEAR(times[i].r, expected.r, 1) << row << ": " << i;
            ASSERT_NEAR(times[i].g, expected.g, 1) << row << ": " << i;
            ASSERT_NEAR(times[i].b, expected.b, 1) << row << ": " << i;
            // Alpha is not multiplied by anything here, so it has to match exactly.
            ASSERT_EQ(times[i].a, plain[i].a) << row << ": " << i;
        }
    }

    // The two halves of the screen match.
    int drawn = 0, apart = 0;
    // The corner pixel, where no text reaches, stands for the background.
    const Color32 grey = frame.At(0, 0);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Color32 left = frame.At(x, y);
            const Color32 right = frame.At(x + 80, y);
            drawn += left != grey ? 1 : 0;
            const int difference =
                std::max({std::abs(left.r - right.r), std::abs(left.g - right.g), std::abs(left.b - right.b)});
            // Differences of up to 3 are let pass, as premultiplied colours are rounded to bytes
            // before they are blended.
            apart += difference > 3 ? 1 : 0;
        }
    }
    // Without this check an empty frame would pass, since its two halves also match.
    EXPECT_GT(drawn, 200);
    EXPECT_EQ(apart, 0);

    // A null material takes the label back to the font's material, and the premultiplied state has
    // to follow it.
    labels[1]->material(nullptr);
    EXPECT_FALSE(labels[1]->premultiply()) << "back on the font's own material";
}

class CSLabelTest : public test::RenderFixture {
protected:
    CSLabelTest() : RenderFixture({200, 100}) {}

    void TearDown() override {
        // The outline material outlives the labels of a test. Dropping it here keeps one test's
        // width and colour from reaching the next.
        CSLabel::Clear();
        RenderFixture::TearDown();
    }

    Ref<CSLabel> MakeLabel(Vector2 at) {
        auto label = MakeObject("World Text")->AttachComponent<CSLabel>();
        label->GetTransform()->LocalPosition({at, 0});
        return label;
    }

    static std::pair<float, float> Extent(const Mesh& mesh) {
        // The bounds start inverted, so a mesh without vertices yields (infinity, -infinity)
        // rather than a point at zero.
        float low = INFINITY, high = -INFINITY;
        for (const Vector3& p : mesh.Positions()) {
            low = std::min(low, p.x);
            high = std::max(high, p.x);
        }
        return {low, high};
    }

    /// Gives the labels one outline material anew, made from this label's outline.
    static void Outline(const Ref<CSLabel>& label, float width, const Color& colour) {
        // The order matters: width and colour are set first, then the shared material is dropped,
        // and switching the outline off and on makes the label ask for a new one, which takes the
        // values just set.
        label->OutLineSize(width);
        label->OutColor(colour);
        CSLabel::Clear();
        label->IsoutLine(false);
        label->IsoutLine(true);
    }

    /// Draws the label with the font's own material, then outlined, and compares the two: where a glyph is solid it
    /// shows the glyph's colour, where a clear pixel has a solid one within the width the outline colour, and where
    /// nothing of a glyph lies within a pixel more the background.
    void ExpectOutlinedOnScreen(const Ref<CSLabel>& label, int width, Color32 glyphColour, Color32 outlineColour) {
        // The plain render serves as a map of where the glyphs are, against which the outlined
        // frame is then judged.
        label->IsoutLine(false);
        const Image plain = Render();
        label->IsoutLine(true);
        const Image frame = Render();
        test::SavePng(frame, fmt::format("world_text_outline_{}", width));

        // The red channel stands for a glyph's coverage. That needs a glyph colour with full red
        // and a background without any. Places outside the frame count as empty, so the search
        // window may run over its edges.
        const auto ink = [&](int x, int y) {
            return x >= 0 && x < plain.Width() && y >= 0 && y < plain.Height() ? plain.At(x, y).r : 0;
        };
        int solid = 0, rim = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                int inCircle = 0, inSquare = 0;
                // The window reaches one pixel beyond the width. For a width of 1 it is 5 × 5
                // pixels, of which the circle takes the centre and its four direct neighbours; the
                // square takes all 25.
                for (int dy = -width - 1; dy <= width + 1; ++dy) {
                    for (int dx = -width - 1; dx <= width + 1; ++dx) {
                        inSquare = std::max(inSquare, ink(x + dx, y + dy));
                        if (dx * dx + dy * dy <= width * width) inCircle = std::max(inCircle, ink(x + dx, y + dy));
                    }
                }
                // Pixels that fit none of the three cases, such as the soft edges of glyphs, are
                // left unchecked, because their exact blend depends on the font's antialiasing.
                if (ink(x, y) == 255) {
                    ++solid;
                    ASSERT_THAT(frame.At(x, y), test::IsColor(glyphColour)) << x << ", " << y;
                } else if (ink(x, y) < 5 && inCircle == 255) {
                    ++rim;
                    // A trace of ink of up to 4 is allowed here, and its small share of the
                    // glyph's colour is mixed in: an ink of 4 gives 4 / 255 of it.
                    const Color32 expected = Lerp(outlineColour.ToColor(), glyphColour.ToColor(), ink(x, y) / 255.0f);
                    ASSERT_THAT(frame.At(x, y), test::IsColor(expected)) << x << ", " << y;
                } else if (inSquare == 0) {
                    ASSERT_THAT(frame.At(x, y), test::IsColor(kBlack, 0)) << x << ", " << y;
                }
            }
        }
        // These minimums keep the test from passing on a frame in which hardly a pixel was
        // checked.
        EXPECT_GT(solid, 100);
        EXPECT_GT(rim, 15);
    }

    using Corners = std::array<Vector3, 4>;
    using Uvs = std::array<Vector2, 4>;

    /// The mesh's quads, four corners each: bottom left, top left, top right, bottom right.
    static std::vector<Corners> Quads(const Mesh& mesh) {
        std::vector<Corners> quads;
        const auto positions = mesh.Positions();
        // The condition on i + 3 leaves out an incomplete group at the end and makes an empty mesh
        // give an empty list.
        for (std::size_t i = 0; i + 3 < positions.size(); i += 4) {
            quads.push_back({positions[i], positions[i + 1], positions[i + 2], positions[i + 3]});
        }
        return quads;
    }

    // Groups the uvs in the same order as Quads does the positions, so one index means the same
    // quad in both lists.
    static std::vector<Uvs> QuadUvs(const Mesh& mesh) {
        std::vector<Uvs> quads;
        const auto uvs = mesh.Uvs();
        for (std::size_t i = 0; i + 3 < uvs.size(); i += 4)
            quads.push_back({uvs[i], uvs[i + 1], uvs[i + 2], uvs[i + 3]});
        return quads;
    }

    /// The regular glyph that the labels print.
    static Glyph GlyphOf(char16_t character, int size) {
        Glyph glyph;
        // A glyph that is not found fails the test but still returns a default glyph, so the
        // caller runs on.
        EXPECT_TRUE(TheFont()->TryGetGlyph(character, size, FontStyle::Normal, glyph));
        return glyph;
    }
    /// How far the top of a line lies above its baseline.
    static float Ascent(int size) { return static_cast<float>(TheFont()->Ascent(size)); }
    static float Kerning(char16_t left, char16_t right, int size) {
        return static_cast<float>(TheFont()->Kerning(left, right, size));
    }
    static Ref<Font> TheFont() { return Font::Find("simhei"); }

    Ref<Camera> camera = test::MakePixelCamera();
};

TEST_F(CSLabelTest, AGlyphWiderThanTheWidthTakesTheNextLineAndOnlyOneThatBeginsALineEndsTheText) {
    const auto label = MakeLabel({0, 80});
    label->Alignment(CSLabel::LineAlignment::Left);
    label->fontSize(16);
    // At size 16 the thin letter fits into 12 and the Chinese character does not, so each of the
    // three characters ends up on its own line.
    label->Width(12);
    label->text("i中i");
    const auto quads = Quads(*label->GetMesh());
    ASSERT_EQ(quads.size(), 3u) << "the wide glyph and the one after it are drawn";
    const float step = static_cast<float>(TheFont()->LineHeight(16));
    const Glyph thin = GlyphOf(u'i', 16), wide = GlyphOf(u'中', 16);
    // The label's origin is the top of the first line, so the baseline lies one ascent below it.
    EXPECT_FLOAT_EQ(quads[0][0].y, static_cast<float>(thin.minY) - Ascent(16));
    EXPECT_FLOAT_EQ(quads[1][0].y, static_cast<float>(wide.minY) - Ascent(16) - step) << "on the second line";
    // The kerning with the character before the break is still applied, so the line starts at that
    // offset and not exactly at zero.
    EXPECT_FLOAT_EQ(quads[1][0].x, static_cast<float>(wide.minX) + Kerning(u'i', u'中', 16)) << "at its start";
    EXPECT_FLOAT_EQ(quads[2][0].y, static_cast<float>(thin.minY) - Ascent(16) - 2 * step) << "on the third line";
    EXPECT_FLOAT_EQ(quads[2][0].x, static_cast<float>(thin.minX) + Kerning(u'中', u'i', 16));

    label->Alignment(CSLabel::LineAlignment::Center);
    label->text("i");
    // The length of a text that does get drawn is kept for comparison with the next one, which
    // draws nothing.
    const float length = label->TextLength();
    label->text("中i");
    // Above, the same character was moved down from a line already begun and was drawn. Here it is
    // the first of its line, so a further break could not help; printing stops, and the \"i\"
    // behind it is lost too.
    EXPECT_TRUE(label->GetMesh()->Positions().empty()) << "what begins a line and does not fit ends the text";
    EXPECT_EQ(label->TextLength(), length);
}

TEST_F(CSLabelTest, SubscriptAndSuperscriptAreSmallerLowerAndHigherAndMoveThePenLess) {
    const auto label = MakeLabel({0, 80});
    label->Alignment(CSLabel::LineAlignment::Left);
    label->fontSize(0);  // Prints at 20.
    label->text("a[sub]a[/sub][sup]a[/sup]a");
    const auto quads = Quads(*label->GetMesh());
    ASSERT_EQ(quads.size(), 4u) << "the codes are not printed";
    const Glyph a = GlyphOf(u'a', 20);
    const float bottom = static_cast<float>(a.minY) - Ascent(20), top = static_cast<float>(a.maxY) - Ascent(20);
    const float k = Kerning(u'a', u'a', 20), first = static_cast<float>(a.advance);
    EXPECT_FLOAT_EQ(quads[0][0].y, bottom);
    EXPECT_FLOAT_EQ(quads[0][1].y, top);
    // The corners are scaled by 0.75 about the label's top and then moved: 0.4 × 20 = 8 down for
    // the subscript, 0.05 × 20 = 1 up for the superscript.
    EXPECT_NEAR(quads[1][0].y, bottom * 0.75f - 8, 1e-4f) << "subscript: 0.4 of the size down";
    EXPECT_NEAR(quads[1][1].y, top * 0.75f - 8, 1e-4f);
    EXPECT_NEAR(quads[2][0].y, bottom * 0.75f + 1, 1e-4f) << "superscript: 0.05 of the size up";
    EXPECT_NEAR(quads[2][1].y, top * 0.75f + 1, 1e-4f);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(quads[i][2].x - quads[i][1].x, static_cast<float>(a.maxX - a.minX) * 0.75f, 1e-4f);
    }
    // The pen passes one full advance, then twice 0.75 × (advance + kerning), which makes the
    // factor 1.5, and then the last full kerning. With an advance of 10 and no kerning it stands
    // at 10 + 15 = 25.
    EXPECT_NEAR(quads[3][0].x, first + 1.5f * (first + k) + static_cast<float>(a.minX) + k, 1e-3f)
        << "the small glyphs move the pen on by three quarters of their advance";
    EXPECT_FLOAT_EQ(quads[3][0].y, bottom);
}

TEST_F(CSLabelTest, UnderlineAndStrikeDrawABarOverEachStepOfThePenSpacesIncluded) {
    const auto label = MakeLabel({0, 80});
    label->Alignment(CSLabel::LineAlignment::Left);
    label->fontSize(16);
    const Glyph a = GlyphOf(u'a', 16), b = GlyphOf(u'b', 16), low = GlyphOf(u'_', 16), dash = GlyphOf(u'-', 16);
    const float ascent = Ascent(16);

    label->text("[u]ab[/u]");
    auto quads = Quads(*label->GetMesh());
    auto uvs = QuadUvs(*label->GetMesh());
    ASSERT_EQ(quads.size(), 4u) << "each glyph and then its bar";
    // The pen's position after each letter, which is also where that letter's bar ends; the second
    // bar therefore includes the kerning between the letters.
    const float afterA = static_cast<float>(a.advance);
    const float afterB = afterA + Kerning(u'a', u'b', 16) + static_cast<float>(b.advance);
    // The quads come as glyph, bar, glyph, bar, so the bars have the indices 1 and 3. They meet at
    // afterA without a gap.
    for (const auto& [bar, from, to] :
         {std::tuple(std::size_t{1}, 0.f, afterA), std::tuple(std::size_t{3}, afterA, afterB)}) {
        EXPECT_FLOAT_EQ(quads[bar][0].x, from);
        EXPECT_FLOAT_EQ(quads[bar][1].x, from);
        EXPECT_FLOAT_EQ(quads[bar][2].x, to);
        EXPECT_FLOAT_EQ(quads[bar][3].x, to);
        // The bar is the underscore made thicker by 1 below and 1.5 above, then moved down by 3.
        // Its bottom ends up 4 below the underscore's and its top 1.5 below.
        EXPECT_FLOAT_EQ(quads[bar][0].y, static_cast<float>(low.minY) - ascent - 1 - 3);
        EXPECT_FLOAT_EQ(quads[bar][1].y, static_cast<float>(low.maxY) - ascent + 1.5f - 3);
        // All four corners use the same u, so one column of the underscore is stretched over the
        // step and the glyph's ends do not show.
        for (const Vector2& uv : uvs[bar]) EXPECT_FLOAT_EQ(uv.x, low.uv.Center().x) << "the underscore's middle";
        EXPECT_FLOAT_EQ(uvs[bar][0].y, low.uv.y);
        EXPECT_FLOAT_EQ(uvs[bar][1].y, low.uv.YMax());
    }

    label->text("[s]a[/s]");
    quads = Quads(*label->GetMesh());
    uvs = QuadUvs(*label->GetMesh());
    ASSERT_EQ(quads.size(), 2u);
    // Unlike the underline, a strike is neither thickened nor moved.
    EXPECT_FLOAT_EQ(quads[1][0].y, static_cast<float>(dash.minY) - ascent) << "at the dash's own height";
    EXPECT_FLOAT_EQ(quads[1][1].y, static_cast<float>(dash.maxY) - ascent);
    EXPECT_FLOAT_EQ(uvs[1][0].x, dash.uv.Center().x);

    label->text("a b");
    EXPECT_EQ(Quads(*label->GetMesh()).size(), 2u) << "a space only moves the pen";
    label->text("[u]a b[/u]");
    // Three characters with a bar each make 6 quads; without the underline the space had none.
    EXPECT_EQ(Quads(*label->GetMesh()).size(), 6u) << "an underlined space is drawn, with its bar";

    label->text("[b][u]a[/u][/b]");
    quads = Quads(*label->GetMesh());
    ASSERT_EQ(quads.size(), 8u) << "four copies of the glyph, then four of the bar";
    float lowest = INFINITY;
    for (std::size_t copy = 4; copy < 8; ++copy) lowest = std::min(lowest, quads[copy][0].y);
    // The tolerance of 1 takes in the small offsets of the bold copies, yet is too small to hide
    // the 3 units that a regular underline moves down.
    EXPECT_NEAR(lowest, static_cast<float>(low.minY) - ascent - 1, 1) << "a bold bar is not moved down";
}

TEST_F(CSLabelTest, BoldIsFourOffsetCopiesAndItalicASlantOfTheRegularGlyph) {
    const auto label = MakeLabel({0, 80});
    label->Alignment(CSLabel::LineAlignment::Left);
    label->fontSize(16);
    label->text("a");
    const Corners plain = Quads(*label->GetMesh()).at(0);
    const Uvs plainUvs = QuadUvs(*label->GetMesh()).at(0);

    label->text("[b]a[/b]");
    const auto bold = Quads(*label->GetMesh());
    const auto boldUvs = QuadUvs(*label->GetMesh());
    ASSERT_EQ(bold.size(), 4u);
    std::vector<Vector3> shifts;
    for (std::size_t copy = 0; copy < 4; ++copy) {
        // The first corner gives the copy's offset, and the others must have moved by the same
        // amount, so that the quad is shifted and not resized.
        const Vector3 shift = bold[copy][0] - plain[0];
        for (std::size_t corner = 0; corner < 4; ++corner) {
            EXPECT_NEAR(glm::length(bold[copy][corner] - plain[corner] - shift), 0, 1e-4f) << copy;
            EXPECT_EQ(boldUvs[copy][corner], plainUvs[corner]) << "the regular glyph, not the font's bold";
        }
        EXPECT_GT(glm::length(shift), 0);
        EXPECT_LE(glm::length(shift), 1);
        // The offset is compared with those of the copies before it, and is added to the list only
        // afterwards.
        EXPECT_EQ(std::count(shifts.begin(), shifts.end(), shift), 0) << "each copy has its own offset";
        shifts.push_back(shift);
    }

    label->text("[i]a[/i]");
    const auto italic = Quads(*label->GetMesh());
    ASSERT_EQ(italic.size(), 1u);
    // The top moves right and the bottom left by a tenth of the quad's height. A glyph 10 high
    // leans by 1 each way, so its top ends 2 further right than its bottom.
    const float slant = 0.1f * (plain[1].y - plain[0].y);
    EXPECT_FLOAT_EQ(italic[0][0].x, plain[0].x - slant);
    EXPECT_FLOAT_EQ(italic[0][1].x, plain[1].x + slant);
    EXPECT_FLOAT_EQ(italic[0][2].x, plain[2].x + slant);
    EXPECT_FLOAT_EQ(italic[0][3].x, plain[3].x - slant);
    for (std::size_t corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(italic[0][corner].y, plain[corner].y);
        EXPECT_EQ(QuadUvs(*label->GetMesh())[0][corner], plainUvs[corner]);
    }
}

TEST_F(CSLabelTest, WrappedLinesAreEachCentredOnTheOrigin) {
    const auto label = MakeLabel({100, 80});
    label->fontSize(16);
    label->Width(100);
    label->text("centred lines of world text wrap");
    const auto [low, high] = Extent(*label->GetMesh());
    // For a centred text the leftmost and rightmost points lie equally far from the origin; the
    // slack covers the blank margins within the glyphs.
    EXPECT_NEAR(low, -high, 4);
    EXPECT_LE(high - low, 100);
    EXPECT_GT(label->TextLength(), 0);
    EXPECT_LT(label->GetMesh()->LocalBounds().Min().y, -30);  // More than one line.

    const auto left = MakeLabel({0, 0});
    left->Alignment(CSLabel::LineAlignment::Left);
    left->text("left");
    // A left-aligned text needs no line width for its placement and reports zero.
    EXPECT_EQ(left->TextLength(), 0);
    EXPECT_GE(Extent(*left->GetMesh()).first, 0);
}

TEST_F(CSLabelTest, WorldTextWrapsBeforeTheCharacterThatPassesTheWidthInsideWordsToo) {
    const auto label = MakeLabel({0, 80});
    label->Alignment(CSLabel::LineAlignment::Left);
    label->fontSize(16);
    label->Width(100);
    // The second word fits a line of its own, but world text does not wait for the space.
    label->text("aaaa bbbbbbbb");
    const auto positions = label->GetMesh()->Positions();
    // Four a's and eight b's make 12 quads, as the space draws none. The first b is therefore quad
    // 4 and the last one quad 11.
    ASSERT_EQ(positions.size(), 12u * 4);
    EXPECT_EQ(positions[4 * 4].y, positions[0].y) << "the first b stays on the first line";
    EXPECT_LT(positions[11 * 4].y, positions[0].y) << "the last b has moved down";
}

TEST_F(CSLabelTest, EveryAlignmentButLeftReportsTheLastLineThatDrawsAnything) {
    for (const auto alignment : {CSLabel::LineAlignment::Automatic, CSLabel::LineAlignment::Justified,
                                 CSLabel::LineAlignment::Center, CSLabel::LineAlignment::Right}) {
        const auto label = MakeLabel({100, 50});
        label->Alignment(alignment);
        label->text("abc");
        const float length = label->TextLength();
        EXPECT_GT(length, 0) << static_cast<int>(alignment);
        label->text("abcdef\n");
        // The last line here is empty, so the value still comes from the earlier text \"abc\" and
        // not from the \"abcdef\" that stands above the break.
        EXPECT_EQ(label->TextLength(), length) << "an empty last line leaves the width as it was";
        label->text("abcdef");
        EXPECT_GT(label->TextLength(), length);
    }
}

TEST_F(CSLabelTest, SpacesThatEndALineCountInItsWidth) {
    const auto label = MakeLabel({100, 50});
    label->fontSize(16);
    label->text("ab");
    const float bare = label->TextLength();
    const float bareLeft = Extent(*label->GetMesh()).first;
    label->text("ab  ");
    const float spaced = label->TextLength();
    // The difference has to be clearly above zero, or the check on the shift below would hold
    // without any spaces counted.
    EXPECT_GT(spaced, bare + 4);
    // If the two spaces add 8 to the width, the centred line starts 4 further left.
    EXPECT_FLOAT_EQ(bareLeft - Extent(*label->GetMesh()).first, (spaced - bare) / 2)
        << "the centred line moves left by half of the spaces";
}

TEST_F(CSLabelTest, OutlinedLabelsShareTheFirstLabelsMaterialAndColourWaitsForARebuild) {
    const auto first = MakeLabel({50, 50});
    first->text("a");
    const auto second = MakeLabel({150, 50});
    // The second label asks for a different outline colour, yet it gets the material that the
    // first label has already made.
    second->mOutColor = Color::Red();
    second->text("b");
    const auto material = first->Owner()->FindComponent<MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(second->Owner()->FindComponent<MeshRenderer>()->SharedMaterial(), material);
    EXPECT_EQ(material->GetShader()->Name(), "Custom/FontOutLine");

    // The colours are copied into a vector so that they can be compared after the mesh has been
    // built again.
    const std::vector<Color32> colours(first->GetMesh()->Colors().begin(), first->GetMesh()->Colors().end());
    first->color(Color::Green());
    EXPECT_EQ(std::vector<Color32>(first->GetMesh()->Colors().begin(), first->GetMesh()->Colors().end()), colours);
    // Setting the same text again is enough to rebuild the mesh, and the colour set before then
    // takes effect.
    first->text("a");
    EXPECT_NE(std::vector<Color32>(first->GetMesh()->Colors().begin(), first->GetMesh()->Colors().end()), colours);

    // Release leaves a label alone while its object is active. On an inactive one it empties the
    // text and switches the object back on.
    first->Release();
    EXPECT_EQ(first->text(), "a");
    first->Owner()->SetActive(false);
    first->Release();
    EXPECT_TRUE(first->Owner()->ActiveSelf());
    EXPECT_EQ(first->text(), "");
}

TEST_F(CSLabelTest, OutlinedWorldTextOnTheScreen) {
    const auto label = MakeLabel({100, 70});
    label->fontSize(24);
    label->color({1, 0.9f, 0.3f});
    label->text("[ff8080]世界[-] text");
    camera->background = Color::Grey();
    const Image frame = Render();
    test::SavePng(frame, "world_text_outlined");
    int bright = 0, rim = 0;
    for (const Color32& p : frame.Pixels()) {
        // Both text colours have a full red channel, so this one test catches the tinted and the
        // untinted glyphs, while the grey background stays below 200.
        bright += p.r > 200 ? 1 : 0;
        // Only the dark outline has all three channels below 40.
        rim += p.r < 40 && p.g < 40 && p.b < 40 ? 1 : 0;
    }
    EXPECT_GT(bright, 30);
    EXPECT_GT(rim, 30);
}

// The glyphs stand apart, so that no glyph's rim lies over another's ink.
TEST_F(CSLabelTest, TheOutlineIsARimOfItsColourRoundEachGlyphAsTheFontGrowsAndStartsOver) {
    const auto label = MakeLabel({10, 40});
    label->Alignment(CSLabel::LineAlignment::Left);
    label->fontSize(24);
    label->color({1, 1, 0});
    label->text("中 国 字 world");
    Outline(label, 1, Color::Blue());
    const Color32 yellow(255, 255, 0), blue(0, 0, 255);
    // The first comparison, made before the font changes, shows that a later failure comes from
    // the growth and not from the outline.
    ExpectOutlinedOnScreen(label, 1, yellow, blue);

    const Ref<Font> font = Font::Find("simhei");
    const FontRebuilds rebuilds(font);
    const int side = font->GetTexture()->Width();
    std::u16string many;
    for (int index = 0; index < 600; ++index) many += static_cast<char16_t>(u'一' + index);
    font->RequestCharacters(many, 40);
    // The same colours are expected once the glyphs have moved, so both the mesh's uvs and the
    // outline material have to follow the new texture.
    ExpectOutlinedOnScreen(label, 1, yellow, blue);
    EXPECT_EQ(rebuilds.Count(), 1);
    EXPECT_GT(font->GetTexture()->Width(), side) << "the font's texture has grown";

    // The largest texture cannot hold these, so it grows once more and then starts over.
    font->RequestCharacters(many.substr(0, 120), 500);
    RunFrames(3);
    // One rebuild came from the first growth, and this request adds two: another growth and the
    // fresh start.
    EXPECT_EQ(rebuilds.Count(), 3);
    ExpectOutlinedOnScreen(label, 1, yellow, blue);
}

TEST_F(CSLabelTest, AWiderOutlineTakesEffectAtTheNextFrame) {
    const auto label = MakeLabel({10, 40});
    label->Alignment(CSLabel::LineAlignment::Left);
    label->fontSize(30);
    label->color({1, 1, 0});
    // Three spaces keep the two glyphs far enough apart for a rim of 3 pixels on each.
    label->text("中   国");
    Outline(label, 3, Color::Blue());
    ExpectOutlinedOnScreen(label, 3, {255, 255, 0}, {0, 0, 255});
}

}  // namespace
}  // namespace qv

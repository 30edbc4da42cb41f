/*
 * Breaks marked-up text into lines of placed glyphs, then measures those lines, wraps the string
 * by them or emits them as quads. Arrange walks the UTF-16 text once, with ReadSymbol consuming
 * the style codes, and yields a Layout; ArrangeForPrint then spreads justified lines, and
 * LineOffsets aligns them on output. Wrapping and measuring from a start position use plain
 * Arrange, as spreading changes neither breaks nor end pen. The settings are TextPrinter's static
 * fields, read during each call, so they must be set first.
 */
#include "widgets/text_printer.h"

#include <algorithm>
#include <cstdint>

#include "base/unicode.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/text/font.h"
#include "widgets/bitmap_font.h"
#include "widgets/geometry.h"

namespace qv::widgets {

using namespace engine;

namespace {

using Style = SymbolState;

FontStyle FontStyleOf(const Style& style) {
    return static_cast<FontStyle>((style.bold ? 1 : 0) | (style.italic ? 2 : 0));
}

// One printed character or picture. x is the pen position within its line before alignment; the
// item is kept even without a glyph to draw, so its advance still counts.
struct Item {
    char16_t character;
    int source;  // Its index in the text.
    int x;
    bool hasGlyph;
    Glyph glyph;
    Color colour;
};

struct Line {
    std::vector<Item> items;
    int width = 0;
    bool wrapped = false;  // Wrapping ended it, not a line break or the end of the text.
};

// Holds at least one line, even for empty text or with no font, so lines.back() is valid
// throughout. Breaks are in rising order, which WrapText relies on.
struct Layout {
    std::vector<Line> lines;
    std::vector<int> breaks;  // Where wrapping began a line, as indexes into the text.
    int endX = 0;             // Where text that followed would begin on the last line.
    bool fits = true;
};

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Expects six or eight digits: they are read in pairs, so an odd count would read past the end and
// more than eight would overrun the channels. "80" gives 8 * 16 + 0 = 128, about 0.5; six digits
// leave alpha at 1. On a bad digit colour is left as it was.
bool ReadColour(std::u16string_view digits, Color& colour) {
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255;
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

constexpr std::size_t kLongestSymbol = 10;

/// The length of the code at `index`, applied to `style` when one is given; 0 for none.
int ReadSymbol(std::u16string_view text, int index, Style* style) {
    if (index < 0 || index >= static_cast<int>(text.size()) || text[index] != u'[') return 0;
    // A code is at most 10 characters long: looking further would read the rest of the text from each "[".
    const std::u16string_view rest = text.substr(index, kLongestSymbol);
    const std::size_t close = rest.find(u']');
    if (close == std::u16string_view::npos) return 0;
    const std::u16string_view inside = rest.substr(1, close - 1);
    const int length = static_cast<int>(close) + 1;

    // The white at the bottom is never popped, so colours.back() stays valid in Arrange; a surplus
    // "[-]" is still consumed.
    if (inside == u"-") {
        if (style && style->colours.size() > 1) style->colours.pop_back();
        return length;
    }
    struct Switch {
        std::u16string_view name;
        bool Style::*flag;
    };
    // Each entry covers both "[b]" and "[/b]". The length is compared before inside[0] is read, as
    // inside is empty for "[]".
    static constexpr Switch kSwitches[] = {
        {u"b", &Style::bold}, {u"i", &Style::italic}, {u"u", &Style::underline}, {u"s", &Style::strike}};
    for (const Switch& entry : kSwitches) {
        const bool closing = inside.size() == entry.name.size() + 1 && inside[0] == u'/';
        if (inside == entry.name || (closing && inside.substr(1) == entry.name)) {
            if (style) style->*entry.flag = !closing;
            return length;
        }
    }
    Color colour;
    // The digits are checked even without a style, since bad ones make the bracket plain text:
    // "[ff8000]" returns 8, "[ff80zz]" falls through to 0.
    if ((inside.size() == 6 || inside.size() == 8) && ReadColour(inside, colour)) {
        if (style) style->colours.push_back(colour);
        return length;
    }
    return 0;
}

// The ranges also take in kana, Hangul and full-width forms. They include marks such as "。" too,
// which is why MayBreakBefore also asks ClosesText.
bool IsIdeograph(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

/// Punctuation that closes what it follows, which a line may not begin with.
bool ClosesText(char16_t c) {
    static constexpr std::u16string_view kClosing = u"，。、；：？！）」』】〉》’”．…";
    return kClosing.find(c) != std::u16string_view::npos;
}

/// Whether a line may break just before the character, without going back to where a word began.
bool MayBreakBefore(char16_t c) {
    return IsIdeograph(c) && !ClosesText(c);
}

int RightEdge(const Line& line) {
    int right = 0;
    for (const Item& item : line.items) {
        if (item.character != u' ') right = std::max(right, item.x + item.glyph.advance);
    }
    return right;
}

// Counts trailing spaces, unlike RightEdge, but not the spacing after the last item: "ab " with
// 10-pixel advances and no spacing ends at 30, while its right edge is 20.
int PenAtEnd(const Line& line) {
    return line.items.empty() ? 0 : line.items.back().x + line.items.back().glyph.advance;
}

/// The dynamic font that draws the text: the bitmap font's own when it is dynamic; none for a bitmap font that is not.
Font* DynamicFont() {
    const Ref<BitmapFont>& bitmap = TextPrinter::bitmapFont;
    if (bitmap) return bitmap->IsDynamic() ? bitmap->dynamicFont.Get() : nullptr;
    return TextPrinter::font.Get();
}

bool HasFont() {
    return DynamicFont() || TextPrinter::bitmapFont;
}

int AscentNow() {
    Font* font = DynamicFont();
    if (font) return font->Ascent(TextPrinter::fontSize);
    return TextPrinter::bitmapFont ? TextPrinter::bitmapFont->Ascent(TextPrinter::fontSize) : 0;
}

int LineHeightNow() {
    Font* font = DynamicFont();
    if (font) return font->LineHeight(TextPrinter::fontSize);
    return TextPrinter::bitmapFont ? TextPrinter::bitmapFont->LineHeightAt(TextPrinter::fontSize) : 0;
}

/// The first line starts at `startX`, as after text printed before it.
Layout Arrange(std::u16string_view text, int startX = 0) {
    Layout layout;
    layout.lines.emplace_back();
    layout.endX = startX;
    if (!HasFont()) return layout;
    Font* font = DynamicFont();
    const BitmapFont* bitmap = TextPrinter::bitmapFont.Get();
    const bool symbols = TextPrinter::encoding && bitmap && bitmap->HasSymbols();
    const int size = TextPrinter::fontSize;
    Style style;
    int x = startX;
    std::size_t breakAt = 0;  // Where the current line may be cut, as an item index; 0 for nowhere.

    // Measures the current line before adding the next, since back() then means the new one.
    // Adding may move the lines in memory, so references to a line's items must be taken again
    // afterwards. Only the first line keeps startX.
    const auto newLine = [&](bool wrapped) {
        layout.lines.back().width = RightEdge(layout.lines.back());
        layout.lines.back().wrapped = wrapped;
        layout.lines.emplace_back();
        x = 0;
        breakAt = 0;
    };

    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const char16_t c = text[i];
        if (TextPrinter::encoding) {
            const int length = ReadSymbol(text, i, &style);
            if (length > 0) {
                i += length - 1;
                continue;
            }
        }
        // An explicit new line is not entered in breaks, so WrapText does not add a second one,
        // and Justify leaves the line alone.
        if (c == u'\n') {
            newLine(false);
            continue;
        }
        Glyph glyph;
        bool hasGlyph = false;
        int length = 1;
        Color colour = TextPrinter::tint * style.colours.back();
        const Ref<BitmapSymbol> symbol = symbols ? bitmap->MatchSymbol(text, i) : nullptr;
        if (symbol && bitmap->TryGetSymbolGlyph(*symbol, size, glyph)) {
            // A picture keeps its own colours.
            hasGlyph = true;
            length = static_cast<int>(ToUtf16(symbol->sequence).size());
            colour = Color::White().WithAlpha(colour.a);
        } else if (font) {
            hasGlyph = font->TryGetGlyph(c, size, FontStyleOf(style), glyph);
        } else {
            hasGlyph = bitmap->TryGetGlyph(c, size, glyph);
        }
        std::vector<Item>& items = layout.lines.back().items;
        if (TextPrinter::maxWidth > 0 && glyph.advance > TextPrinter::maxWidth) {
            layout.fits = false;
            break;
        }
        if (TextPrinter::maxWidth > 0 && x + glyph.advance > TextPrinter::maxWidth && (!items.empty() || x > 0)) {
            // The overflowing space is dropped and the next line starts after it, hence i + 1.
            if (c == u' ' && !TextPrinter::breakAnywhere) {
                layout.breaks.push_back(i + 1);
                newLine(true);
                continue;
            }
            // A Chinese character may begin a line itself; other text and closing punctuation go back to where the
            // line may break.
            if (!TextPrinter::breakAnywhere && !MayBreakBefore(c) && breakAt > 0 && breakAt < items.size()) {
                // The unfinished word is copied out and cut off before newLine measures the line.
                // With maxWidth 50, 10-pixel advances and no spacing, "ab cdef" overflows at "e"
                // (50 + 10): breakAt is 3, so "c" and "d" move to x 0 and 10, the break is
                // recorded at 3, and "e" follows at 20.
                std::vector<Item> moved(items.begin() + static_cast<std::ptrdiff_t>(breakAt), items.end());
                items.resize(breakAt);
                layout.breaks.push_back(moved.front().source);
                newLine(true);
                for (Item& item : moved) {
                    item.x = x;
                    x += item.glyph.advance + TextPrinter::spacingX;
                }
                layout.lines.back().items = std::move(moved);
            } else {
                // With nowhere to go back to, or the break point right here, the character itself
                // begins the new line; this splits a word longer than the line.
                layout.breaks.push_back(i);
                newLine(true);
            }
        }
        std::vector<Item>& line = layout.lines.back().items;
        // Recorded before the character is added, so the cut falls in front of it; for a space it
        // is recorded after, so the space stays on the old line.
        if (MayBreakBefore(c) && !line.empty()) breakAt = line.size();
        line.push_back({c, i, x, hasGlyph, glyph, colour});
        if (c == u' ') breakAt = line.size();
        x += glyph.advance + TextPrinter::spacingX;
        i += length - 1;
    }
    layout.lines.back().width = RightEdge(layout.lines.back());
    // Includes the spacing after the last character, as the text that follows would start beyond
    // it.
    layout.endX = x;
    if (TextPrinter::maxLines > 0 && static_cast<int>(layout.lines.size()) > TextPrinter::maxLines) {
        layout.lines.resize(TextPrinter::maxLines);
        layout.fits = false;
    }
    return layout;
}

/// Moves the glyphs of a line that wrapping ended apart until its last one ends at `maxWidth`: the words of text with
/// spaces, each character of text without them or with Chinese in it.
void Justify(Line& line) {
    std::size_t count = line.items.size();
    while (count > 0 && line.items[count - 1].character == u' ') --count;
    const int extra = TextPrinter::maxWidth - line.width;
    // Below two items there is no gap to widen, and count - 1 would give a zero divisor for a
    // single one.
    if (count < 2 || extra <= 0) return;
    int gaps = 0;
    bool ideographs = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (line.items[i].character == u' ') ++gaps;
        ideographs = ideographs || IsIdeograph(line.items[i].character);
    }
    const bool atSpaces = gaps > 0 && !ideographs;
    if (!atSpaces) gaps = static_cast<int>(count) - 1;
    int passed = 0;  // The gaps before the current item.
    for (std::size_t i = 0; i < count; ++i) {
        Item& item = line.items[i];
        if (!atSpaces && i > 0) ++passed;
        // Multiplying before dividing spreads the rounding, so the final gap lands on the full
        // amount: 10 extra pixels over 3 gaps shift the parts by 3, 6 and 10. The 64-bit product
        // cannot overflow.
        item.x += static_cast<int>(std::int64_t{extra} * passed / gaps);
        // A space keeps to the word before it; what follows it moves on.
        if (atSpaces && item.character == u' ') ++passed;
    }
    for (std::size_t i = count; i < line.items.size(); ++i) line.items[i].x += extra;
    line.width = RightEdge(line);
}

/// The layout as it prints, with justified lines spread.
Layout ArrangeForPrint(std::u16string_view text) {
    Layout layout = Arrange(text);
    if (TextPrinter::alignment == TextAlignment::Justified && TextPrinter::maxWidth > 0) {
        for (Line& line : layout.lines) {
            if (line.wrapped) Justify(line);
        }
    }
    return layout;
}

/// How far each line moves right for the alignment, within the widest.
std::vector<float> LineOffsets(const Layout& layout) {
    // The widest is never less than a line's width, so no offset is negative. Centred, a 59-pixel
    // line within 100 gets 41 * 0.5, floored to 20 to stay on whole pixels.
    int widest = TextPrinter::maxWidth;
    for (const Line& line : layout.lines) widest = std::max(widest, line.width);
    const float shift = TextPrinter::AlignmentShare(TextPrinter::alignment);
    std::vector<float> offsets;
    for (const Line& line : layout.lines)
        offsets.push_back(std::floor(static_cast<float>(widest - line.width) * shift));
    return offsets;
}

int LineStep() {
    return HasFont() ? LineHeightNow() + TextPrinter::spacingY : 0;
}

}  // namespace

Vector2 TextPrinter::CalculatePrintedSize(std::string_view text) {
    const Layout layout = ArrangeForPrint(ToUtf16(text));
    int width = 0;
    for (const Line& line : layout.lines) width = std::max(width, line.width);
    const int lines = static_cast<int>(layout.lines.size());
    // The step includes spacingY, which is not wanted after the last line: 3 lines of height 24
    // and spacing 2 give 3 * 26 - 2 = 76. Empty text still counts as one line.
    const int height = HasFont() ? lines * LineStep() - spacingY : 0;
    return {width, std::max(height, 0)};
}

bool TextPrinter::WrapText(std::string_view text, Out<std::string> wrapped) {
    const std::u16string units = ToUtf16(text);
    const Layout layout = Arrange(units);
    std::u16string result;
    result.reserve(units.size() + layout.breaks.size());
    std::size_t next = 0;
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        // Breaks are visited in order alongside the text. A space just before the break gives way
        // to the new line, so with a break at 3 "ab cdef" becomes "ab", a new line and "cdef".
        if (next < layout.breaks.size() && layout.breaks[next] == i) {
            ++next;
            if (!result.empty() && result.back() == u' ') result.pop_back();
            result += u'\n';
        }
        result += units[i];
    }
    // Only the lines that fit are kept.
    int lines = 1;
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Counts new lines from the source and from wrapping alike, and cuts in front of the first
        // one too many: with maxLines 2, the second new line makes 3.
        if (result[i] == u'\n' && maxLines > 0 && ++lines > maxLines) {
            result.resize(i);
            break;
        }
    }
    wrapped = ToUtf8(result);
    return layout.fits;
}

void TextPrinter::Print(std::string_view text, Geometry& geometry, std::vector<LineExtent>* lines) {
    if (!HasFont()) return;
    const Layout layout = ArrangeForPrint(ToUtf16(text));
    if (lines) {
        lines->clear();
        for (const Line& line : layout.lines) lines->push_back({line.width, PenAtEnd(line)});
    }
    const std::vector<float> offsets = LineOffsets(layout);
    const int ascent = AscentNow();
    const float lineHeight = static_cast<float>(LineHeightNow());

    for (std::size_t index = 0; index < layout.lines.size(); ++index) {
        const Line& line = layout.lines[index];
        const float top = -static_cast<float>(static_cast<int>(index) * LineStep());
        const float baseline = top - static_cast<float>(ascent);
        const float offset = offsets[index];
        for (const Item& item : line.items) {
            const Glyph& g = item.glyph;
            if (!item.hasGlyph || g.maxX <= g.minX || g.maxY <= g.minY) continue;
            const Vector2 min(offset + static_cast<float>(item.x + g.minX), baseline + static_cast<float>(g.minY));
            const Vector2 max(offset + static_cast<float>(item.x + g.maxX), baseline + static_cast<float>(g.maxY));
            Color low = item.colour, high = item.colour;
            if (gradient) {
                // The blend runs over the line and not over each glyph: 6 pixels down a 24-pixel
                // line is 0.25.
                const auto at = [&](float y) { return Lerp(gradientTop, gradientBottom, (top - y) / lineHeight); };
                low = item.colour * at(min.y);
                high = item.colour * at(max.y);
            }
            if (premultiply) {
                low = TextPrinter::Premultiplied(low);
                high = TextPrinter::Premultiplied(high);
            }
            // Corners run bottom left, top left, top right, bottom right; uvs and cols must follow
            // the same order, four entries each per glyph.
            geometry.verts.insert(geometry.verts.end(),
                                  {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
            const Rect& uv = g.uv;
            geometry.uvs.insert(geometry.uvs.end(),
                                {{uv.x, uv.y}, {uv.x, uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.y}});
            geometry.cols.insert(geometry.cols.end(), {Color32(low), Color32(high), Color32(high), Color32(low)});
        }
    }
}

Vector2 TextPrinter::MeasureFrom(std::string_view text, float startX) {
    const int start = static_cast<int>(std::floor(std::max(startX, 0.f)));
    const Layout layout = Arrange(ToUtf16(text), start);
    const int wraps = static_cast<int>(layout.lines.size()) - 1;
    // With maxWidth 100, startX 80 and five unbroken 10-pixel glyphs, two fit and three wrap: x is
    // 30 and y is 100 + 30 - 80 = 50.
    return {static_cast<float>(layout.endX), static_cast<float>(wraps * maxWidth + layout.endX - start)};
}

void TextPrinter::PrintExactCharacterPositions(std::string_view text, Out<std::vector<Vector3>> points,
                                               Out<std::vector<int>> indices) {
    // Filled locally and moved out at the end, so both outputs are set, empty, even without a
    // font. Points 2k and 2k + 1 belong to indices[k]; codes and spaces dropped at a wrap have no
    // entry, and a picture has one, at the start of its sequence.
    std::vector<Vector3> corners;
    std::vector<int> sources;
    if (HasFont()) {
        const Layout layout = ArrangeForPrint(ToUtf16(text));
        const std::vector<float> offsets = LineOffsets(layout);
        const float lineHeight = static_cast<float>(LineHeightNow());
        for (std::size_t index = 0; index < layout.lines.size(); ++index) {
            const float top = -static_cast<float>(static_cast<int>(index) * LineStep());
            for (const Item& item : layout.lines[index].items) {
                const float left = offsets[index] + static_cast<float>(item.x);
                corners.emplace_back(left, top, 0);
                corners.emplace_back(left + static_cast<float>(item.glyph.advance), top - lineHeight, 0);
                sources.push_back(item.source);
            }
        }
    }
    points = std::move(corners);
    indices = std::move(sources);
}

bool TextPrinter::IsPremultiplied(const Ref<Material>& material) {
    const Ref<Shader> shader = material ? material->GetShader() : nullptr;
    return shader && shader->Name().find("Premultiplied") != std::string::npos;
}

std::string TextPrinter::StripSymbols(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    std::u16string result;
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        // Removes codes whatever TextPrinter::encoding says; brackets that are not codes stay.
        const int length = ReadSymbol(units, i, nullptr);
        if (length > 0) {
            i += length - 1;
        } else {
            result += units[i];
        }
    }
    return ToUtf8(result);
}

int TextPrinter::ParseSymbol(std::u16string_view text, int index) {
    return ReadSymbol(text, index, nullptr);
}

int TextPrinter::ApplySymbol(std::u16string_view text, int index, SymbolState& state) {
    return ReadSymbol(text, index, &state);
}

}  // namespace qv::widgets

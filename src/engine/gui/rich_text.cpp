/*
 * Turns marked-up text into spans of one colour and weight, then places their glyphs as textured
 * quads. Parsing is a single pass with a stack of open tags beside a stack of colours; text
 * between tags takes whatever state is current. Layout walks the spans with one pen, so kerning
 * and line position carry on across a change of style.
 */
#include "engine/gui/rich_text.h"

#include <algorithm>

#include "base/unicode.h"
#include "engine/text/font.h"

namespace qv::engine {
namespace {

enum class Tag { Bold, Color };

/// The colours that the markup also knows by name.
bool TryParseNamed(std::string_view name, Color& color) {
    struct Named {
        std::string_view name;
        const char* hex;
    };
    static constexpr Named kNames[] = {
        {"black", "#000000"},  {"blue", "#0000FF"}, {"cyan", "#00FFFF"},    {"green", "#008000"},
        {"grey", "#808080"},   {"lime", "#00FF00"}, {"magenta", "#FF00FF"}, {"orange", "#FFA500"},
        {"purple", "#800080"}, {"red", "#FF0000"},  {"white", "#FFFFFF"},   {"yellow", "#FFFF00"},
    };
    for (const Named& named : kNames) {
        if (named.name == name) return Color::TryParseHex(named.hex, Out(color));
    }
    return false;
}

// Good for one Read, which moves the spans out and does not reset the tag state. mColors holds the
// base colour at the bottom and one entry for each open Color tag, so back() always has a value.
class Reader {
public:
    explicit Reader(const Color& base) : mColors{base} {}

    std::vector<TextSpan> Read(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t open = text.find('<', at);
            if (open == std::string_view::npos) break;
            const std::size_t close = text.find('>', open);
            if (close == std::string_view::npos) break;
            Append(text.substr(at, open - at));
            // A refused tag goes back in with its brackets. As it changed no state, Append joins
            // it to the text on both sides in one span.
            if (!TakeTag(text.substr(open + 1, close - open - 1))) Append(text.substr(open, close - open + 1));
            at = close + 1;
        }
        Append(text.substr(at));
        return std::move(mSpans);
    }

private:
    bool TakeTag(std::string_view tag) {
        if (tag == "b") return Push(Tag::Bold);
        if (tag == "/b") return Pop(Tag::Bold);
        if (tag == "/color") return Pop(Tag::Color);
        if (tag.starts_with("color=")) {
            Color color;
            const std::string_view value = tag.substr(6);
            // Both lookups come before any push, so an unknown value leaves the stacks as they
            // were.
            if (!Color::TryParseHex(value, Out(color)) && !TryParseNamed(value, color)) return false;
            mColors.push_back(color);
            return Push(Tag::Color);
        }
        return false;
    }

    bool Push(Tag kind) {
        mOpen.push_back(kind);
        // A count and not a flag: with bold opened twice, one close takes it from 2 to 1 and the
        // text stays bold.
        if (kind == Tag::Bold) ++mBold;
        return true;
    }

    bool Pop(Tag kind) {
        // Only the innermost open tag can be closed, which keeps mOpen and mColors in step.
        if (mOpen.empty() || mOpen.back() != kind) return false;
        mOpen.pop_back();
        if (kind == Tag::Bold) --mBold;
        if (kind == Tag::Color) mColors.pop_back();
        return true;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        const Color color = mColors.back();
        const bool bold = mBold > 0;
        if (!mSpans.empty() && mSpans.back().color == color && mSpans.back().bold == bold) {
            mSpans.back().text += ToUtf16(text);
        } else {
            mSpans.push_back({ToUtf16(text), color, bold});
        }
    }

    std::vector<TextSpan> mSpans;
    std::vector<Tag> mOpen;
    std::vector<Color> mColors;
    int mBold = 0;
};

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, const Color& base) {
    return Reader(base).Read(text);
}

TextLayout::TextLayout(Font& font, int pixelSize, const std::vector<TextSpan>& spans) {
    const float lineHeight = static_cast<float>(font.LineHeight(pixelSize));
    const float ascent = static_cast<float>(font.Ascent(pixelSize));
    float penX = 0;
    float lineTop = 0;
    char16_t previous = 0;
    for (const TextSpan& span : spans) {
        const FontStyle style = span.bold ? FontStyle::Bold : FontStyle::Normal;
        font.RequestCharacters(span.text, pixelSize, style);
        for (const char16_t character : span.text) {
            if (character == u'\n') {
                mSize.x = std::max(mSize.x, penX);
                penX = 0;
                lineTop += lineHeight;
                previous = 0;
                continue;
            }
            Glyph glyph;
            // A character without a glyph takes no room and leaves previous alone, so kerning
            // pairs its two neighbours.
            if (!font.TryGetGlyph(character, pixelSize, style, Out(glyph))) continue;
            if (previous != 0) penX += static_cast<float>(font.Kerning(previous, character, pixelSize));
            previous = character;
            // A glyph without area gets no quad but still moves the pen.
            if (glyph.maxX > glyph.minX && glyph.maxY > glyph.minY) {
                // With lineTop 0, ascent 20, minY -5 and maxY 15, the quad runs from y 5 to 25.
                const float baseline = lineTop + ascent;
                // The glyph's y and its texture's v both run upward; the layout's y runs down.
                mQuads.push_back({{penX + static_cast<float>(glyph.minX), baseline - static_cast<float>(glyph.maxY)},
                                  {penX + static_cast<float>(glyph.maxX), baseline - static_cast<float>(glyph.minY)},
                                  {glyph.uv.x, glyph.uv.YMax()},
                                  {glyph.uv.XMax(), glyph.uv.y},
                                  span.color});
            }
            penX += static_cast<float>(glyph.advance);
        }
    }
    mSize.x = std::max(mSize.x, penX);
    // The last line counts even when empty: no spans give one line height, and a trailing newline
    // adds another.
    mSize.y = lineTop + lineHeight;
}

}  // namespace qv::engine

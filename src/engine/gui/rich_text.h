#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/text/font_style.h"

namespace qv::engine {

class Font;

/// A run of text in one colour and weight.
struct TextSpan {
    std::u16string text;
    Color color{1, 1, 1, 1};
    bool bold = false;
};

/// Reads "<b>…</b>" and "<color=#RRGGBB>…</color>" (any form that `Color::TryParseHex` takes), nested. A tag that is
/// unknown or closes what is not open stays as text; one left open lasts to the end.
std::vector<TextSpan> ParseRichText(std::string_view text, const Color& base);

/// Lays out spans from a font's glyphs, line by line at '\n'. Positions are pixels from the top left, y down.
class TextLayout {
public:
    struct Quad {
        Vector2 min{};
        Vector2 max{};
        Vector2 uvMin{};
        Vector2 uvMax{};
        Color color{};
    };

    /// Nothing to draw.
    TextLayout() = default;
    TextLayout(Font& font, int pixelSize, const std::vector<TextSpan>& spans);

    Vector2 Size() const { return mSize; }
    const std::vector<Quad>& Quads() const { return mQuads; }

private:
    std::vector<Quad> mQuads;
    Vector2 mSize{};
};

}  // namespace qv::engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/text/font_style.h"

namespace qv::engine {
class Font;
class Material;
}  // namespace qv::engine

namespace qv::widgets {

class BitmapFont;
struct Geometry;

/// Where each line lies within the widest. Justified spreads every line that wrapping ended to the full width; a
/// paragraph's last line stays at the left. Automatic is Left for the printer, which knows only left-to-right text and
/// nothing of where the text is anchored; a label that can tell picks the side by its pivot.
enum class QV_SCRIPT TextAlignment { Left, Center, Right, Justified, Automatic };

/// A printed line: the right edge of its last visible glyph, and where the pen stands at its end, trailing spaces
/// and all.
struct LineExtent {
    int width = 0;
    int advance = 0;
};

/// What the colour and style codes of a text have switched on so far: the colours pushed, over white, and the styles.
struct SymbolState {
    std::vector<engine::Color> colours{engine::Color::White()};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

/// Lays text out in lines with a dynamic font, for every label: set the settings, then measure, wrap or print.
///
/// With encoding on, "[RRGGBB]" or "[RRGGBBAA]" starts a colour (times the tint), "[-]" goes back to the one before,
/// and "[b]",
/// "[i]", "[u]", "[s]" with "[/b]" and so on switch bold, italic, underline and strike-through. A code that closes
/// nothing is dropped and changes nothing, one left open ends with the text, and what is not a code is printed as it
/// stands. Bad UTF-8 shows as the replacement character. Lines break at spaces, at new lines, and between Chinese
/// characters; a character wider than the whole width ends the text there.
class QV_SCRIPT TextPrinter {
public:
    TextPrinter() = delete;

    static inline Ref<engine::Font> font;
    /// When set, it draws the text in place of `font`, and its symbols stand for their sequences while encoding is
    /// on.
    static inline Ref<BitmapFont> bitmapFont;
    /// In pixels.
    static inline int fontSize = 20;
    /// Added after each character and between lines.
    static inline int spacingX = 0;
    static inline int spacingY = 0;
    /// 0 for no limit.
    static inline int maxWidth = 0;
    static inline int maxLines = 0;
    /// Lines break before whichever character would pass `maxWidth`, spaces and words alike.
    static inline bool breakAnywhere = false;
    static inline bool encoding = true;
    static inline TextAlignment alignment = TextAlignment::Left;
    static inline engine::Color tint = engine::Color::White();
    /// The top and bottom colours of each line, times the tint.
    static inline bool gradient = false;
    static inline engine::Color gradientTop = engine::Color::White();
    static inline engine::Color gradientBottom = engine::Color(0.7f, 0.7f, 0.7f);
    /// Gives the printed colours with red, green and blue times alpha, as premultiplied-alpha shaders read them.
    static inline bool premultiply = false;

    /// The size of the text as it would print.
    static engine::Vector2 CalculatePrintedSize(std::string_view text);
    /// The text with the line breaks that wrapping adds, and whether all of it fits within `maxLines`.
    static bool WrapText(std::string_view text, Out<std::string> wrapped);
    /// Appends quads of the text, its first line's top at y 0 and its left at x 0, y up. Lines are aligned within
    /// the widest, or within `maxWidth` when that is wider; their extents go to `lines` when it is given.
    QV_NATIVE static void Print(std::string_view text, Geometry& geometry, std::vector<LineExtent>* lines = nullptr);
    /// Measures text that continues a line at `startX`: x is where text after it would begin on its last line, y the
    /// distance from the start to there as if the lines were laid end to end, each wrap counting the rest of its line
    /// up to `maxWidth`.
    static engine::Vector2 MeasureFrom(std::string_view text, float startX);
    /// Two points for each printed character, in print order: its left edge at its line's top, then its right edge
    /// at its line's bottom, as `Print` places them; with the index in UTF-16 units of each character in the text.
    static void PrintExactCharacterPositions(std::string_view text, Out<std::vector<engine::Vector3>> points,
                                             Out<std::vector<int>> indices);
    /// The share of a line's spare width that goes before it: none, half or all.
    static float AlignmentShare(TextAlignment alignment) {
        return alignment == TextAlignment::Center ? 0.5f : (alignment == TextAlignment::Right ? 1.f : 0.f);
    }
    /// Red, green and blue times alpha.
    static engine::Color Premultiplied(const engine::Color& colour) {
        return {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
    }
    /// Whether the material's shader takes premultiplied alpha, as its name says; false without one.
    static bool IsPremultiplied(const Ref<engine::Material>& material);
    /// The text without its codes.
    static std::string StripSymbols(std::string_view text);
    /// The number of UTF-16 units that a colour or style code at `index` takes, or 0 when there is none.
    static int ParseSymbol(std::u16string_view text, int index);
    /// The same, with the code applied to `state`, for text that is laid out elsewhere.
    QV_NATIVE static int ApplySymbol(std::u16string_view text, int index, SymbolState& state);
};

}  // namespace qv::widgets

#pragma once

#include <string>
#include <string_view>

#include "base/list.h"
#include "engine/text/font.h"
#include "engine/world/component.h"

namespace qv::engine {
class Material;
class Texture;
}  // namespace qv::engine

namespace qv::widgets {

class UIAtlas;

/// A character of a bitmap font, in the texture's pixels at the font's own size.
class QV_SCRIPT BitmapGlyph final : public Object {
public:
    BitmapGlyph() = default;

    /// The character's code.
    int index = 0;
    /// Where it lies, from the texture's top left corner.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// From the pen position to its left edge, and from the line's top down to its top edge.
    int offsetX = 0;
    int offsetY = 0;
    int advance = 0;
};

/// A run of text that shows as a picture of the font's atlas, as an emoticon does.
class QV_SCRIPT BitmapSymbol final : public Object {
public:
    BitmapSymbol() = default;

    std::string sequence;
    std::string spriteName;
    /// From the pen position, and from the line's top down.
    int offsetX = 0;
    int offsetY = 0;
    /// 0 for the picture's width.
    int advance = 0;
};

/// A font drawn from an atlas, with symbols. With a dynamic font set it is only a name for that font, and text is
/// drawn by it; its symbols still come from the atlas.
class QV_SCRIPT BitmapFont : public engine::Component {
public:
    BitmapFont() = default;

    Ref<UIAtlas> atlas;
    Ref<engine::Font> dynamicFont;
    /// The size at which its glyphs were drawn, in pixels.
    int defaultSize = 16;
    /// From a line's top to its baseline, and from one line's top to the next, at the default size.
    int baseOffset = 13;
    int lineHeight = 16;

    QV_PROPERTY bool IsDynamic() const { return dynamicFont != nullptr; }
    QV_PROPERTY Ref<engine::Material> Material() const;
    QV_PROPERTY Ref<engine::Texture> MainTexture() const;
    QV_PROPERTY const Ref<List<Ref<BitmapGlyph>>>& Glyphs() const { return mGlyphs; }
    QV_PROPERTY const Ref<List<Ref<BitmapSymbol>>>& Symbols() const { return mSymbols; }
    QV_PROPERTY bool HasSymbols() const { return mSymbols->Count() > 0; }

    Ref<BitmapGlyph> GetGlyph(int index) const;
    /// Adds a symbol, or points the one of that sequence at another picture.
    Ref<BitmapSymbol> AddSymbol(std::string_view sequence, std::string_view spriteName);
    void RemoveSymbol(std::string_view sequence);
    /// The longest symbol whose sequence starts at that index of the text, or null.
    Ref<BitmapSymbol> MatchSymbol(std::u16string_view text, int index) const;

    /// A glyph at that size in the printer's terms: pixels from the pen on the baseline, y up.
    bool TryGetGlyph(char16_t character, int size, Out<engine::Glyph> glyph) const;
    /// The same for a symbol; false when its picture is missing.
    bool TryGetSymbolGlyph(const BitmapSymbol& symbol, int size, Out<engine::Glyph> glyph) const;
    int Ascent(int size) const { return Scaled(baseOffset, size); }
    int LineHeightAt(int size) const { return Scaled(lineHeight, size); }

private:
    int Scaled(int value, int size) const;
    engine::Glyph Place(int x, int y, int width, int height, int offsetX, int offsetY, int advance, int size) const;

    Ref<List<Ref<BitmapGlyph>>> mGlyphs = New<List<Ref<BitmapGlyph>>>();
    Ref<List<Ref<BitmapSymbol>>> mSymbols = New<List<Ref<BitmapSymbol>>>();
};

}  // namespace qv::widgets

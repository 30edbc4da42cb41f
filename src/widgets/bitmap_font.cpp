/*
 * Turns glyph and symbol records into placed quads at a requested size, and finds which symbol a
 * stretch of text stands for. A character is looked up among the font's own glyphs, a symbol's
 * picture in the atlas by sprite name; both end in Place, which scales the metrics and works out
 * the uv from the main texture. Lookups walk the lists afresh, so an edit to a list counts from
 * the next call on.
 */
#include "widgets/bitmap_font.h"

#include <cmath>

#include "base/unicode.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "widgets/ui_atlas.h"

namespace qv::widgets {

using namespace engine;

Ref<Material> BitmapFont::Material() const {
    return atlas ? atlas->SpriteMaterial() : nullptr;
}

Ref<Texture> BitmapFont::MainTexture() const {
    return atlas ? atlas->MainTexture() : nullptr;
}

Ref<BitmapGlyph> BitmapFont::GetGlyph(int index) const {
    for (const Ref<BitmapGlyph>& glyph : *mGlyphs) {
        if (glyph && glyph->index == index) return glyph;
    }
    return nullptr;
}

Ref<BitmapSymbol> BitmapFont::AddSymbol(std::string_view sequence, std::string_view spriteName) {
    for (const Ref<BitmapSymbol>& symbol : *mSymbols) {
        if (symbol && symbol->sequence == sequence) {
            symbol->spriteName = spriteName;
            return symbol;
        }
    }
    auto symbol = New<BitmapSymbol>();
    symbol->sequence = sequence;
    symbol->spriteName = spriteName;
    mSymbols->Add(symbol);
    return symbol;
}

void BitmapFont::RemoveSymbol(std::string_view sequence) {
    // Goes backwards so that a removal does not shift entries still to be visited. Duplicates of
    // the sequence all go, whereas AddSymbol changes only the first match.
    for (int i = mSymbols->Count() - 1; i >= 0; --i) {
        const Ref<BitmapSymbol> symbol = (*mSymbols)[i];
        if (symbol && symbol->sequence == sequence) mSymbols->RemoveAt(i);
    }
}

Ref<BitmapSymbol> BitmapFont::MatchSymbol(std::u16string_view text, int index) const {
    if (index < 0 || index >= static_cast<int>(text.size())) return nullptr;
    const std::u16string_view rest = text.substr(static_cast<std::size_t>(index));
    Ref<BitmapSymbol> best;
    std::size_t bestLength = 0;
    for (const Ref<BitmapSymbol>& symbol : *mSymbols) {
        if (!symbol || symbol->sequence.empty()) continue;
        // The index and the text count UTF-16 units, so the sequence is converted before its
        // length is compared.
        const std::u16string sequence = ToUtf16(symbol->sequence);
        // For the text ":))" a symbol ":)" sets the length to 2 and ":))" then beats it with 3. Of
        // equal sequences the first in the list stays.
        if (sequence.size() > bestLength && rest.substr(0, sequence.size()) == sequence) {
            best = symbol;
            bestLength = sequence.size();
        }
    }
    return best;
}

bool BitmapFont::TryGetGlyph(char16_t character, int size, Out<Glyph> glyph) const {
    const Ref<BitmapGlyph> found = GetGlyph(character);
    if (!found) {
        glyph = Glyph{};
        return false;
    }
    glyph =
        Place(found->x, found->y, found->width, found->height, found->offsetX, found->offsetY, found->advance, size);
    return true;
}

bool BitmapFont::TryGetSymbolGlyph(const BitmapSymbol& symbol, int size, Out<Glyph> glyph) const {
    const Ref<SpriteRecord> record = atlas ? atlas->FindRecord(symbol.spriteName) : nullptr;
    if (!record) {
        glyph = Glyph{};
        return false;
    }
    const int advance = symbol.advance > 0 ? symbol.advance : record->width;
    glyph = Place(record->x, record->y, record->width, record->height, symbol.offsetX, symbol.offsetY, advance, size);
    return true;
}

int BitmapFont::Scaled(int value, int size) const {
    if (defaultSize <= 0 || size == defaultSize) return value;
    // Halves round away from zero: 13 at size 24 with a default size of 16 is 19.5 and gives 20.
    return static_cast<int>(std::lround(static_cast<double>(value) * size / defaultSize));
}

Glyph BitmapFont::Place(int x, int y, int width, int height, int offsetX, int offsetY, int advance, int size) const {
    Glyph glyph;
    // Both edges are scaled from their unscaled sums, so rounding errors do not add up. From 16 to
    // 24, offset 1 and width 5 give edges 2 and 9; a width rounded by itself would end at 10.
    glyph.minX = Scaled(offsetX, size);
    glyph.maxX = Scaled(offsetX + width, size);
    // Turns distances down from the line's top into heights above the baseline: with base offset
    // 13, an offset of 3 and a height of 10 span 10 down to 0.
    glyph.maxY = Scaled(baseOffset - offsetY, size);
    glyph.minY = Scaled(baseOffset - offsetY - height, size);
    glyph.advance = Scaled(advance, size);
    const Ref<Texture> texture = MainTexture();
    if (texture) glyph.uv = PixelsToUv(Rect(x, y, width, height), texture->Width(), texture->Height());
    return glyph;
}

}  // namespace qv::widgets

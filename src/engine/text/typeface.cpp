/*
 * Draws characters of a FreeType face, opened from bytes in memory, as pictures of 8-bit coverage,
 * and gives kerning and line measures. Draw sets the size, loads the outline, applies the style
 * and renders. Kerning and Metrics scale font units themselves, so they do not depend on the size
 * that Draw set last.
 */
#include "engine/text/typeface.h"

#include <algorithm>
#include <new>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <freetype/ftsynth.h>

#include "base/numbers.h"

namespace qv::engine {
namespace {

// FreeType gives positions in 64ths of a pixel: 96 is 1.5 pixels.
constexpr float kUnitsPerPixel = 64;

// A damaged outline may claim any extent; no sound one comes near this.
constexpr int kLargestExtent = 2 * Typeface::kLargestSize;

bool Has(FontStyle style, FontStyle part) {
    return (static_cast<int>(style) & static_cast<int>(part)) != 0;
}

bool HasSaneExtent(const FT_Outline& outline) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // The control box is at least as large as the outline, and checking it before rendering avoids
    // a huge bitmap.
    return std::max(box.xMax - box.xMin, box.yMax - box.yMin) <= kLargestExtent * kUnitsPerPixel;
}

Typeface::Picture PictureOf(const FT_GlyphSlotRec& slot) {
    Typeface::Picture picture;
    picture.width = static_cast<int>(slot.bitmap.width);
    picture.height = static_cast<int>(slot.bitmap.rows);
    picture.left = slot.bitmap_left;
    // The bitmap's top is measured up from the baseline: a top of 9 and a height of 12 give a
    // bottom of -3.
    picture.bottom = slot.bitmap_top - picture.height;
    picture.advance = RoundToInt(slot.advance.x / kUnitsPerPixel);
    picture.coverage.reserve(picture.width * picture.height);
    // Copied from the last row up, as the picture starts with its bottom row. Rows are `pitch`
    // bytes apart, which may be more than the width.
    for (int row = picture.height - 1; row >= 0; --row) {
        const std::uint8_t* start = slot.bitmap.buffer + row * slot.bitmap.pitch;
        picture.coverage.insert(picture.coverage.end(), start, start + picture.width);
    }
    return picture;
}

}  // namespace

Typeface::Typeface(std::vector<std::uint8_t> file) : mFile(std::move(file)) {
    if (FT_Init_FreeType(&mLibrary) != 0) throw std::bad_alloc();
    // FreeType does not copy the bytes, so mFile must stay unchanged as long as the face is open.
    const bool opened = FT_New_Memory_Face(mLibrary, mFile.data(), static_cast<FT_Long>(mFile.size()), 0, &mFace) == 0;
    // ToPixels divides by units_per_EM, so zero is refused here.
    if (!opened || !FT_IS_SCALABLE(mFace) || mFace->units_per_EM == 0) {
        // The destructor does not run when a constructor throws.
        FT_Done_FreeType(mLibrary);
        throw InvalidDataError("The file holds no outline font.");
    }
}

Typeface::~Typeface() {
    // This closes the face as well, while mFile still exists.
    FT_Done_FreeType(mLibrary);
}

std::optional<Typeface::Picture> Typeface::Draw(char32_t character, int size, FontStyle style) {
    const FT_UInt index = FT_Get_Char_Index(mFace, character);
    if (index == 0) return std::nullopt;
    if (size != mCurrentSize) {
        // A failure is stored as 0, so that the next call sets the size again.
        mCurrentSize = FT_Set_Pixel_Sizes(mFace, 0, size) == 0 ? size : 0;
        if (mCurrentSize == 0) return std::nullopt;
    }
    // Embedded bitmaps are passed over, because the extent check and the styles work on outlines.
    if (FT_Load_Glyph(mFace, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return std::nullopt;

    FT_GlyphSlot slot = mFace->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || !HasSaneExtent(slot->outline)) return std::nullopt;
    if (Has(style, FontStyle::Bold)) FT_GlyphSlot_Embolden(slot);
    if (Has(style, FontStyle::Italic)) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
    return PictureOf(*slot);
}

int Typeface::Kerning(char32_t left, char32_t right, int size) const {
    if (!FT_HAS_KERNING(mFace)) return 0;
    FT_Vector kerning{};
    FT_Get_Kerning(mFace, FT_Get_Char_Index(mFace, left), FT_Get_Char_Index(mFace, right), FT_KERNING_UNSCALED,
                   &kerning);
    return RoundToInt(ToPixels(kerning.x, size));
}

Typeface::LineMetrics Typeface::Metrics(int size) const {
    return {RoundToInt(ToPixels(mFace->ascender, size)), RoundToInt(ToPixels(mFace->height, size))};
}

float Typeface::ToPixels(long fontUnits, int size) const {
    // With 2048 units to the em, 1024 units at size 32 are 16 pixels.
    return static_cast<float>(fontUnits * size) / mFace->units_per_EM;
}

}  // namespace qv::engine

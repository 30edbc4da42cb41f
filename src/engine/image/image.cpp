/*
 * Guards the pixel buffer with range checks: the sides are tested before it is allocated, and
 * Paste finds each row through At.
 */
#include "engine/image/image.h"

#include <algorithm>

#include "base/error.h"

namespace qv::engine {

Image::Image(int width, int height, Color32 fill) : mWidth(width), mHeight(height) {
    if (!InRange(width, kLongestSide + 1)) ThrowArgumentOutOfRange("width");
    if (!InRange(height, kLongestSide + 1)) ThrowArgumentOutOfRange("height");
    mPixels.assign(static_cast<std::size_t>(width) * height, fill);
}

void Image::Paste(int x, int y, const Image& patch) {
    if (x < 0 || y < 0 || x > mWidth - patch.mWidth || y > mHeight - patch.mHeight) ThrowArgumentOutOfRange("patch");
    // At would raise for a patch that has rows but no width.
    if (patch.IsEmpty()) return;
    for (int row = 0; row < patch.mHeight; ++row) std::copy_n(&patch.At(0, row), patch.mWidth, &At(x, y + row));
}

std::size_t Image::IndexOf(int x, int y) const {
    // x needs its own check: x equal to mWidth would otherwise name the next row's first pixel.
    if (!InRange(x, mWidth) || !InRange(y, mHeight)) ThrowIndexOutOfRange();
    return static_cast<std::size_t>(y) * mWidth + x;
}

}  // namespace qv::engine

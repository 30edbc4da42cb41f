#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "engine/maths/color.h"

namespace qv::engine {

/// Pixels in memory, the bottom row first: y runs upward, as it does everywhere in the engine. Alpha is straight.
/// Unlike a texture, an image may be made and used on any thread.
class Image {
public:
    static constexpr int kLongestSide = 8192;

    Image() = default;
    /// Raises the argument-out-of-range error for a side below 0 or above `kLongestSide`.
    Image(int width, int height, Color32 fill = {});

    /// Reads a PNG or JPEG file's content. Anything else, or a side above `kLongestSide`, raises the invalid-data
    /// error; the size is checked before anything is allocated.
    static Image Decode(ByteView bytes);
    /// The content of a PNG file.
    std::string EncodePng() const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mPixels.empty(); }

    std::span<Color32> Pixels() { return mPixels; }
    std::span<const Color32> Pixels() const { return mPixels; }
    /// Raises the index-out-of-range error outside the image.
    Color32& At(int x, int y) { return mPixels[IndexOf(x, y)]; }
    const Color32& At(int x, int y) const { return mPixels[IndexOf(x, y)]; }

    /// Overwrites the area whose bottom-left corner is (x, y). It must lie inside this image.
    void Paste(int x, int y, const Image& patch);

    bool operator==(const Image&) const = default;

private:
    std::size_t IndexOf(int x, int y) const;

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Color32> mPixels;
};

}  // namespace qv::engine

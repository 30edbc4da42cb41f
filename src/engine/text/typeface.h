#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/object.h"
#include "engine/text/font_style.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace qv::engine {

/// A font file, which turns characters into coverage images. Sizes and distances are in pixels, y up.
///
/// It may be made on any thread, and used by one at a time.
class Typeface final : public Object {
public:
    /// Sizes run from 1 to this.
    static constexpr int kLargestSize = 500;

    struct Picture {
        int left = 0;    // From the pen.
        int bottom = 0;  // From the baseline.
        int width = 0;
        int height = 0;
        int advance = 0;
        std::vector<std::uint8_t> coverage;  // The bottom row first.
    };

    struct LineMetrics {
        int ascent = 0;
        int height = 0;
    };

    /// Of a collection, the first face. Raises the invalid-data error unless the file holds an outline font.
    explicit Typeface(std::vector<std::uint8_t> file);
    ~Typeface() override;

    /// None if the font lacks the character. Bold and italic are derived from the regular outlines.
    std::optional<Picture> Draw(char32_t character, int size, FontStyle style);
    /// What to add to the advance of `left` when `right` follows it. Only the font's "kern" table counts.
    int Kerning(char32_t left, char32_t right, int size) const;
    LineMetrics Metrics(int size) const;

private:
    float ToPixels(long fontUnits, int size) const;

    std::vector<std::uint8_t> mFile;
    FT_LibraryRec_* mLibrary = nullptr;  // One each, because a shared one would need a lock.
    FT_FaceRec_* mFace = nullptr;
    int mCurrentSize = 0;
};

}  // namespace qv::engine

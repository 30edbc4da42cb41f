#pragma once

#include <string>
#include <string_view>

#include "core/utility/color_type.h"
#include "engine/maths/color.h"

namespace qv {

/// The colours of texts. A colour's text is a tag such as "[EEE5C7]".
class QV_SCRIPT UtilityColor {
public:
    UtilityColor() = delete;

    /// The text between the colour's tag and the closing one.
    static std::string BBCode(std::string_view old, std::string_view color);

    // For qualities 1 to 6. Any other gives `White`.
    static ColorType GetColorTypeByQuality(int quality);
    static ColorType GetColorTypeByQualityDark(int quality) { return GetColorTypeByQuality(quality); }
    /// For qualities 1 to 6. Any other gives `TitleBule`.
    static ColorType GetTitleColorByItemQuality(int quality);
    /// For qualities 2 to 7. Any other gives `White`.
    static ColorType GetTitleColorByItemQualityDark(int quality);

    /// The few colours that need no table; white for the others.
    static engine::Color GetColor2(ColorType type);
};

}  // namespace qv

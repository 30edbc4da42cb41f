#pragma once

#include <string>
#include <string_view>

#include "base/list.h"
#include "engine/maths/color.h"
#include "tables/text/color_type.h"

namespace qv {

/// The colours of texts. A colour's text is a tag such as "[EEE5C7]".
class QV_SCRIPT UtilityColor {
public:
    UtilityColor() = delete;

    /// The colour's tag from the colour table; empty if it has none.
    static std::string GetColorString(ColorType colorType);
    /// The text between the colour's tag and the closing one.
    static std::string BBCode(std::string_view old, std::string_view color);
    static std::string BBCode(std::string_view old, ColorType colorType) {
        return BBCode(old, GetColorString(colorType));
    }
    /// The colour of the tag "[RRGGBB]" from the colour table; white if there is none, or if it is not a colour.
    static engine::Color GetColor(ColorType colorType);

    // The tags of yes and no.

    /// `Green2` or `CommonTextRed`.
    static std::string GetCode(bool value) {
        return GetColorString(value ? ColorType::Green2 : ColorType::CommonTextRed);
    }
    /// `Green` or `CommonTextRed`.
    static std::string GetCode2(bool value) {
        return GetColorString(value ? ColorType::Green : ColorType::CommonTextRed);
    }
    /// `Green2` or `TeamText`.
    static std::string GetCodeWhiteOrGreen(bool value) {
        return GetColorString(value ? ColorType::Green2 : ColorType::TeamText);
    }

    // For qualities 1 to 6. Any other gives `White`.
    static ColorType GetColorTypeByQuality(int quality);
    static ColorType GetColorTypeByQualityDark(int quality) { return GetColorTypeByQuality(quality); }
    /// For qualities 1 to 6. Any other gives `TitleBule`.
    static ColorType GetTitleColorByItemQuality(int quality);
    /// For qualities 2 to 7. Any other gives `White`.
    static ColorType GetTitleColorByItemQualityDark(int quality);

    /// The tag of the quality's colour, for qualities 1 to 6. Any other gives that of `NewNormalWhite`.
    static std::string GetItemNameValue(int quality);
    /// The same, but any other quality gives that of `White`.
    static std::string GetItemNameValueDark(int quality);
    /// The tag of an escort's colour, for levels 1 to 5. Any other gives that of `White`.
    static std::string GetBiaoCheColor(int level);

    /// The few colours that need no table; white for the others.
    static engine::Color GetColor2(ColorType type);

    /// Exchanges the tags of the colours that the rule's bits name, in the order of the bits. A colour without a tag
    /// in the table is left alone; one whose new shade has none loses its tag.
    static void ChangeColor(InOut<std::string> text, ChangeColorRules changeColorRule);
    /// All the rules at once; none for a null or empty list.
    static void ChangeColor(InOut<std::string> text, const Ref<List<ChangeColorRules>>& rules);
};

}  // namespace qv

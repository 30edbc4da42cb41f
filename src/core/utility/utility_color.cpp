/*
 * Picks colour types for item qualities from small tables, turns some colour types into engine
 * colours, and wraps text in colour tags.
 */
#include "core/utility/utility_color.h"

#include <span>

#include <fmt/core.h>

namespace qv {
namespace {

using enum ColorType;
using engine::Color;

constexpr ColorType kQualityColors[] = {NewNormalWhite,   NewQualityGreen,  NewQualityBlue,
                                        NewQualityPurple, NewQualityOrange, NewQualityRed};
constexpr ColorType kTitleColors[] = {White, Yellow, Blue, Green, QualityPink, Red};
constexpr ColorType kDarkTitleColors[] = {Blue2, Yellow2, Green2, Purple, Orange, QualityPink};

ColorType ColorOfGrade(std::span<const ColorType> colors, int lowestGrade, int grade, ColorType otherwise) {
    // The lower bound is tested first, so the subtraction cannot go negative or overflow. With the
    // dark title table, which starts at 2, quality 2 gives Blue2 and 7 gives QualityPink, while 1
    // and 8 fall back to White.
    return grade >= lowestGrade && grade - lowestGrade < std::ssize(colors) ? colors[grade - lowestGrade] : otherwise;
}

}  // namespace

std::string UtilityColor::BBCode(std::string_view old, std::string_view color) {
    // The colour goes in as it is, brackets included: "5" with "[ff0000]" gives "[ff0000]5[-]".
    return fmt::format("{}{}[-]", color, old);
}

ColorType UtilityColor::GetColorTypeByQuality(int quality) {
    return ColorOfGrade(kQualityColors, 1, quality, White);
}

ColorType UtilityColor::GetTitleColorByItemQuality(int quality) {
    // Quality 1 gives White and 6 gives Red; 0 or 7 gives TitleBule.
    return ColorOfGrade(kTitleColors, 1, quality, TitleBule);
}

ColorType UtilityColor::GetTitleColorByItemQualityDark(int quality) {
    return ColorOfGrade(kDarkTitleColors, 2, quality, White);
}

Color UtilityColor::GetColor2(ColorType type) {
    switch (type) {
        case Green: return Color::Green();
        case Blue: return Color::Blue();
        case Red: return Color::Red();
        case Yellow: return Color::Yellow();
        case Gray: return Color::Grey();
        case Orange: return engine::Color32(254, 102, 0).ToColor();
        case CommonTextGray2: return {0.4921875f, 0.47265625f, 0.44140625f};
        case XinFaBrown: return {0.71875f, 0.64453125f, 0.5234375f};
        // Types without a case, Purple for one, come out white.
        default: return Color::White();
    }
}

}  // namespace qv

/*
 * Picks colours for grades and turns colour types into tags for texts or into engine colours. The
 * grade lookups share `ColorOfGrade` and the arrays below, and `GetColorString` fetches the tags
 * from the colour table. `ChangeColor` swaps tags already inside a text, while `GetColor2` works
 * from constants.
 */
#include "tables/text/utility_color.h"

#include <span>

#include <fmt/core.h>

#include "base/text.h"
#include "tables/core/text_tables.h"

namespace qv {
namespace {

using enum ColorType;
using engine::Color;

// The position is the grade, with quality 1 first, so an entry put in the middle would shift the
// colours of all higher qualities.
constexpr ColorType kQualityColors[] = {NewNormalWhite,   NewQualityGreen,  NewQualityBlue,
                                        NewQualityPurple, NewQualityOrange, NewQualityRed};
constexpr ColorType kTitleColors[] = {White, Yellow, Blue, Green, QualityPink, Red};
// The first entry stands for quality 2 here, so callers pass 2 as the lowest grade.
constexpr ColorType kDarkTitleColors[] = {Blue2, Yellow2, Green2, Purple, Orange, QualityPink};
constexpr ColorType kEscortColors[] = {White, NewQualityGreen, NewQualityDarkBlue, NewQualityPurple, NewQualityYellow};

/// A rule's bit, with the colour it replaces and the colour that takes its place.
struct ColorExchange {
    ChangeColorRules rule;
    ColorType from;
    ColorType to;
};

// The order matters, as each exchange works on the result of the one before. If both yellow bits
// are set and both colours have tags, Yellow first becomes Yellow2, then every Yellow2 becomes
// Yellow, so the text ends with Yellow alone.
constexpr ColorExchange kExchanges[] = {
    {ChangeColorRules::YellowToYellow2, Yellow, Yellow2}, {ChangeColorRules::Yellow2ToYellow, Yellow2, Yellow},
    {ChangeColorRules::GreenToGreen2, Green, Green2},     {ChangeColorRules::Green2ToGreen, Green2, Green},
    {ChangeColorRules::BlueToBlue2, Blue, Blue2},         {ChangeColorRules::Blue2ToBlue, Blue2, Blue},
};

// With the dark titles, which start at 2, grade 4 gives index 2, `Green2`; grade 8 gives index 6,
// past the six entries, and so `otherwise`. The lower bound is tested first, which keeps the index
// from being negative.
ColorType ColorOfGrade(std::span<const ColorType> colors, int lowestGrade, int grade, ColorType otherwise) {
    return grade >= lowestGrade && grade - lowestGrade < std::ssize(colors) ? colors[grade - lowestGrade] : otherwise;
}

}  // namespace

std::string UtilityColor::GetColorString(ColorType colorType) {
    // The enum's number is the key in the colour table, so renumbering a `ColorType` would select
    // another row.
    return ColorTypeTableManager::GetColorTypeValue(static_cast<int>(colorType));
}

Color UtilityColor::GetColor(ColorType colorType) {
    const std::string tag = GetColorString(colorType);
    Color color;
    // The tag "[EEE5C7]" is parsed as "#EEE5C7".
    Color::TryParseHex("#" + ReplaceAll(ReplaceAll(tag, "[", ""), "]", ""), color);
    return color;
}

std::string UtilityColor::BBCode(std::string_view old, std::string_view color) {
    return fmt::format("{}{}[-]", color, old);
}

ColorType UtilityColor::GetColorTypeByQuality(int quality) {
    return ColorOfGrade(kQualityColors, 1, quality, White);
}

ColorType UtilityColor::GetTitleColorByItemQuality(int quality) {
    return ColorOfGrade(kTitleColors, 1, quality, TitleBule);
}

ColorType UtilityColor::GetTitleColorByItemQualityDark(int quality) {
    return ColorOfGrade(kDarkTitleColors, 2, quality, White);
}

std::string UtilityColor::GetItemNameValue(int quality) {
    // Takes the colours of `GetColorTypeByQuality`; only the fallback differs.
    return GetColorString(ColorOfGrade(kQualityColors, 1, quality, NewNormalWhite));
}

std::string UtilityColor::GetItemNameValueDark(int quality) {
    return GetColorString(ColorOfGrade(kQualityColors, 1, quality, White));
}

std::string UtilityColor::GetBiaoCheColor(int level) {
    return GetColorString(ColorOfGrade(kEscortColors, 1, level, White));
}

void UtilityColor::ChangeColor(InOut<std::string> text, ChangeColorRules changeColorRule) {
    for (const ColorExchange& exchange : kExchanges) {
        if ((static_cast<int>(changeColorRule) & static_cast<int>(exchange.rule)) == 0) continue;
        // ReplaceAll leaves the text alone for a colour that has no tag.
        text = ReplaceAll(*text, GetColorString(exchange.from), GetColorString(exchange.to));
    }
}

void UtilityColor::ChangeColor(InOut<std::string> text, const Ref<List<ChangeColorRules>>& rules) {
    if (!rules) return;
    int combined = 0;
    // Merging the bits makes the list's order and its duplicates irrelevant: each exchange runs at
    // most once, in the order of `kExchanges`.
    for (const ChangeColorRules rule : *rules) combined |= static_cast<int>(rule);
    if (combined != 0) ChangeColor(text, static_cast<ChangeColorRules>(combined));
}

Color UtilityColor::GetColor2(ColorType type) {
    switch (type) {
        case Green: return Color::Green();
        case Blue: return Color::Blue();
        case Red: return Color::Red();
        case Yellow: return Color::Yellow();
        case Gray: return Color::Grey();
        case Orange: return engine::Color32(254, 102, 0).ToColor();
        // The components are 256ths: 126, 121 and 113 here, and 184, 165 and 134 in the next case.
        case CommonTextGray2: return {0.4921875f, 0.47265625f, 0.44140625f};
        case XinFaBrown: return {0.71875f, 0.64453125f, 0.5234375f};
        default: return Color::White();
    }
}

}  // namespace qv

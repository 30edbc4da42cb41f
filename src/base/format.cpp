/*
 * Turns numbers into text by the scripts' patterns and fills numbered placeholders. `FormatValues`
 * splits the format at its braces, `Fill` picks the argument and pads it, and `FormatValue`
 * chooses the C++ type. `FormatNumber` then reads the pattern as a letter with a precision or else
 * as a picture. Apart from G, X and the non-finite values, numbers become a `Decimal` that `Write`
 * rounds and lays out, so both kinds of pattern share one rounding rule.
 */
#include "base/format.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/core.h>

#include "base/numbers.h"
#include "base/text.h"
#include "base/unicode.h"

namespace qv {
namespace {

constexpr auto kNowhere = std::string_view::npos;
constexpr int kMaxPrecision = 99;
// Bounds the padding that a single placeholder can ask for.
constexpr int kMaxWidth = 10'000;

/// A number as decimal digits. Rounding these, and not the binary value, is what makes 2.675 come out as 2.68.
struct Decimal {
    bool negative = false;
    std::string digits;
    int wholeDigits = 0;  // How many of them stand before the point; may lie outside them.

    // Positions outside the stored digits read as zero, which gives `Write` its leading and
    // trailing zeros without special cases.
    char DigitAt(int index) const { return InRange(index, digits.size()) ? digits[index] : '0'; }

    void RoundTo(int decimals) {
        // The index of the first digit to drop. It is negative when the number is far below the
        // last decimal; then nothing is kept and the result is zero.
        const int kept = wholeDigits + decimals;
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::max(kept, 0), '0');
        if (up) {
            while (digits.ends_with('9')) digits.pop_back();
            // All the kept digits were nines, or none were kept: 9.99 to one decimal goes from
            // "99" to "1" with two whole digits, which is 10.0.
            if (digits.empty()) {
                digits = "1";
                ++wholeDigits;
            } else {
                ++digits.back();
            }
        }
        // Also clears the sign, so -0.001 to two decimals gives "0.00" and not "-0.00".
        if (digits.find_first_not_of('0') == kNowhere) *this = {};
    }
};

/// How to write a `Decimal`.
struct Layout {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    bool percent = false;
    std::string_view prefix;
    std::string_view suffix;
};

std::string Write(Decimal number, const Layout& layout) {
    // Moving the point two places multiplies by 100 exactly, and has to happen before the
    // rounding.
    if (layout.percent) number.wholeDigits += 2;
    number.RoundTo(layout.maxDecimals);

    std::string text = number.negative ? "-" : "";
    text += layout.prefix;
    for (int left = std::max(number.wholeDigits, layout.minWhole); left > 0; --left) {
        // With fewer digits than `minWhole` the index starts below zero and gives zeros: 7 with a
        // minimum of 3 reads the indexes -2, -1 and 0 for "007".
        text += number.DigitAt(number.wholeDigits - left);
        if (layout.grouped && left > 1 && left % 3 == 1) text += ',';
    }

    int decimals = layout.maxDecimals;
    while (decimals > layout.minDecimals && number.DigitAt(number.wholeDigits + decimals - 1) == '0') --decimals;
    // When all the optional decimals were zeros, the point goes too: 2 in the picture "0.##" is
    // "2".
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.DigitAt(number.wholeDigits + i);
    return text.append(layout.suffix);
}

// Everything from the first place to the last is the number; the text around it becomes prefix and
// suffix. "#,##0.00" asks for one whole digit, two decimals and grouping, so 1234.5 gives
// "1,234.50".
std::string WritePicture(const Decimal& number, std::string_view picture) {
    const std::size_t first = picture.find_first_of("0#.");
    const std::size_t last = picture.find_last_of("0#");
    if (last == kNowhere) return std::string(picture);

    const std::string_view places = picture.substr(first, last - first + 1);
    const std::string_view whole = places.substr(0, places.find('.'));
    // Without a point `whole` is all of `places`, and the clamp keeps `substr` from starting past
    // the end.
    const std::string_view decimals = places.substr(std::min(whole.size() + 1, places.size()));
    return Write(number, {.minWhole = static_cast<int>(std::count(whole.begin(), whole.end(), '0')),
                          .minDecimals = static_cast<int>(decimals.rfind('0') + 1),
                          .maxDecimals = static_cast<int>(decimals.size()),
                          .grouped = Contains(whole, ","),
                          .percent = Contains(picture, "%"),
                          .prefix = picture.substr(0, first),
                          .suffix = picture.substr(last + 1)});
}

/// A letter and, perhaps, a precision.
struct StandardPattern {
    char letter = 'G';
    bool lowerCase = false;
    std::optional<int> precision;
};

// None means that the text is to be read as a picture; an empty pattern is a plain G.
std::optional<StandardPattern> ReadStandardPattern(std::string_view pattern) {
    if (pattern.empty()) return StandardPattern{};
    const char letter = ToUpper(pattern.substr(0, 1)).front();
    if (letter < 'A' || letter > 'Z' || pattern.find_first_not_of("0123456789", 1) != kNowhere) return std::nullopt;

    const std::optional<int> precision = TryParse<int>(pattern.substr(1));
    // An absent precision compares less than any number, so it passes.
    if (precision > kMaxPrecision) return std::nullopt;
    return StandardPattern{letter, letter != pattern.front(), precision};
}

std::string WriteFixed(const Decimal& number, const StandardPattern& pattern) {
    const int decimals = pattern.precision.value_or(2);
    Layout layout{.minDecimals = decimals, .maxDecimals = decimals, .grouped = pattern.letter != 'F'};
    if (pattern.letter == 'P') {
        layout.percent = true;
        layout.suffix = " %";
    } else if (pattern.letter != 'F' && pattern.letter != 'N') {
        throw FormatError(fmt::format("The pattern '{}' does not fit this number.", pattern.letter));
    }
    return Write(number, layout);
}

template <std::integral T>
std::string FormatNumber(T value, std::string_view text) {
    Decimal number{std::cmp_less(value, 0), std::to_string(value)};
    // Dropping the sign from the text, rather than negating the value, also works for the smallest
    // integer, which has no positive counterpart.
    if (number.negative) number.digits.erase(0, 1);
    number.wholeDigits = static_cast<int>(number.digits.size());

    const auto pattern = ReadStandardPattern(text);
    if (!pattern) return WritePicture(number, text);
    // At least 1, since zero is left without digits by the rounding and "D0" would write nothing
    // for it.
    const int width = std::max(pattern->precision.value_or(1), 1);
    switch (pattern->letter) {
        case 'G': return std::to_string(value);
        case 'D': return Write(number, {.minWhole = width});
        case 'X': {
            // Goes through the unsigned type of the same width, so that an 8-bit -1 is "FF" and
            // not sixteen F's.
            const std::string hex = fmt::format("{:0{}x}", std::uint64_t{std::make_unsigned_t<T>(value)}, width);
            return pattern->lowerCase ? hex : ToUpper(hex);
        }
        default: return WriteFixed(number, *pattern);
    }
}

template <std::floating_point T>
std::string FormatNumber(T value, std::string_view text) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    const int significant = std::is_same_v<T, float> ? 7 : 15;
    const auto pattern = ReadStandardPattern(text);
    if (pattern && pattern->letter == 'G') {
        return value == 0 ? "0" : fmt::format("{:.{}G}", value, pattern->precision.value_or(significant));
    }

    // Cutting to the digits that the type holds reliably hides the binary error: 2.675 becomes
    // 267500000000000 with one whole digit, and two decimals then round it to 2.68. The exponent
    // plus 1 is the number of whole digits, so 1234.5 with its e+03 has 4.
    const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significant - 1);  // "d.dddddde+xx"
    const std::size_t exponentAt = scientific.find('e');
    const Decimal number{value < 0, scientific.substr(0, exponentAt).erase(1, 1),
                         Parse<int>(scientific.substr(exponentAt + 1)) + 1};
    return pattern ? WriteFixed(number, *pattern) : WritePicture(number, text);
}

/// `placeholder` is what stands between the braces.
std::string Fill(std::string_view placeholder, std::span<const Value> arguments) {
    const std::size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    // Looked for before the colon only, because a pattern such as "#,##0" has commas of its own.
    const std::size_t comma = head.find(',');
    const auto index = TryParse<int>(head.substr(0, comma));
    const auto width = comma == kNowhere ? 0 : TryParse<int>(head.substr(comma + 1));
    if (!index || !InRange(*index, arguments.size()) || !width || *width < -kMaxWidth || *width > kMaxWidth) {
        throw FormatError(fmt::format("The placeholder '{{{}}}' is malformed or has no argument.", placeholder));
    }

    std::string text = FormatValue(arguments[*index], colon == kNowhere ? "" : placeholder.substr(colon + 1));
    if (*width == 0) return text;
    // The width is a minimum, counted in UTF-16 units; longer text is not cut. A negative one pads
    // on the right: 42 in "{0,-5}" is followed by three spaces.
    const std::string padding(std::max(std::abs(*width) - Utf16Length(text), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatValue(const Value& value, std::string_view pattern) {
    using Kind = Value::Kind;
    switch (value.GetKind()) {
        case Kind::Int8: return FormatNumber(value.As<std::int8_t>(), pattern);
        case Kind::UInt8: return FormatNumber(value.As<std::uint8_t>(), pattern);
        case Kind::Int16: return FormatNumber(value.As<std::int16_t>(), pattern);
        case Kind::UInt16: return FormatNumber(value.As<std::uint16_t>(), pattern);
        case Kind::Int32: return FormatNumber(value.As<std::int32_t>(), pattern);
        case Kind::UInt32: return FormatNumber(value.As<std::uint32_t>(), pattern);
        case Kind::Int64: return FormatNumber(value.As<std::int64_t>(), pattern);
        case Kind::UInt64: return FormatNumber(value.As<std::uint64_t>(), pattern);
        case Kind::Float: return FormatNumber(value.As<float>(), pattern);
        case Kind::Double: return FormatNumber(value.As<double>(), pattern);
        default: return value.ToString();
    }
}

std::string FormatValues(std::string_view format, std::span<const Value> arguments) {
    std::string text;
    for (std::size_t brace; (brace = format.find_first_of("{}")) != kNowhere;) {
        text += format.substr(0, brace);
        format.remove_prefix(brace);
        // Doubled braces are taken first, from left to right, so "{{{0}}}" with 5 gives "{5}".
        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format.front();
            format.remove_prefix(2);
            continue;
        }
        const std::size_t close = format.find('}');
        // A `close` of 0 is a lone closing brace; `kNowhere` is an opening one that never ends.
        if (close == 0 || close == kNowhere) throw FormatError("The format has an unmatched brace.");
        text += Fill(format.substr(1, close - 1), arguments);
        format.remove_prefix(close + 1);
    }
    return text.append(format);
}

}  // namespace qv

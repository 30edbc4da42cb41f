/*
 * Parses text with `std::from_chars`, after trimming blanks and checking the sign. `TryParse` and
 * `Parse` share `ReadNumber` and differ only in how they report its error code.
 */
#include "base/numbers.h"

#include <charconv>
#include <cstdint>

#include <fmt/core.h>

#include "base/error.h"
#include "base/text.h"

namespace qv {
namespace {

template <class T>
std::errc ReadWhole(std::string_view text, T& number) {
    const char* const end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, number);
    // Out of range counts only if the whole text was a number: for an 8-bit unsigned type `300` is
    // out of range, `300x` is invalid.
    return stop == end ? status : std::errc::invalid_argument;
}

template <class T>
std::errc ReadNumber(std::string_view text, T& number) {
    text = Trim(text);
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative || text.starts_with('+') ? 1 : 0);
    // This also keeps out a second sign, "inf" and "nan".
    if (digits.find_first_of("0123456789.") != 0) return std::errc::invalid_argument;

    if constexpr (std::is_unsigned_v<T>) {
        const std::errc status = ReadWhole(digits, number);
        // `-0` gives 0, while `-5` is a number that does not fit.
        return status == std::errc{} && negative && number != 0 ? std::errc::result_out_of_range : status;
    } else {
        // The minus stays on, because -128 fits 8 signed bits and 128 does not; a plus goes,
        // because `from_chars` refuses it.
        return ReadWhole(negative ? text : digits, number);
    }
}

}  // namespace

template <class T>
std::optional<T> TryParse(std::string_view text) {
    T number{};
    if (ReadNumber(text, number) != std::errc{}) return std::nullopt;
    return number;
}

template <class T>
T Parse(std::string_view text) {
    T number{};
    const std::errc status = ReadNumber(text, number);
    if (status == std::errc::result_out_of_range) throw OverflowError(fmt::format("'{}' is out of range.", text));
    if (status != std::errc{}) throw FormatError(fmt::format("'{}' is not a number.", text));
    return number;
}

#define QV_PARSE_FOR(T)                                   \
    template std::optional<T> TryParse(std::string_view); \
    template T Parse(std::string_view)

// The templates are defined in this file, so a type without a line here fails to link elsewhere.
QV_PARSE_FOR(std::int8_t);
QV_PARSE_FOR(std::uint8_t);
QV_PARSE_FOR(std::int16_t);
QV_PARSE_FOR(std::uint16_t);
QV_PARSE_FOR(std::int32_t);
QV_PARSE_FOR(std::uint32_t);
QV_PARSE_FOR(std::int64_t);
QV_PARSE_FOR(std::uint64_t);
QV_PARSE_FOR(float);
QV_PARSE_FOR(double);

}  // namespace qv

#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/value.h"

// Formatting as the scripts do it, for patterns that come from tables and scripts and for texts that players see.
// For the host's own fixed patterns, use fmt.
namespace qv {

/// A number by one of these patterns; any other value as its text, whatever the pattern.
///
///     ""  "G"       7 significant digits of a float, 15 of a double
///     "D2"  "X4"    an integer, padded with zeros, in decimal or hexadecimal
///     "F2"  "N2"    fixed decimals; N groups the thousands
///     "P0"          a percentage: "50 %"
///     "0.00" "0.##" a picture: 0 is a digit, # a digit if needed; other characters stand for themselves
///
/// Halves round away from zero. A pattern that does not fit the number raises the format error.
std::string FormatValue(const Value& value, std::string_view pattern);

/// Fills the placeholders "{index[,width][:pattern]}"; "{{" and "}}" stand for braces. A malformed placeholder, or one
/// with no argument, raises the format error.
std::string FormatValues(std::string_view format, std::span<const Value> arguments);

template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    return FormatValues(format, std::array<Value, sizeof...(Args)>{Value(arguments)...});
}

}  // namespace qv

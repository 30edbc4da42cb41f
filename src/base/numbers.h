#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace qv {

/// The whole text as a decimal number: blanks around it and one sign are allowed. None if it is anything else or does
/// not fit. `T` is an integer type of 8 to 64 bits, `float` or `double`.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// Like `TryParse`, but raises the format error, or the overflow error for a number that does not fit.
template <class T>
T Parse(std::string_view text);

/// Drops the fraction. What does not fit becomes the nearest value that does, and NaN becomes 0.
template <std::integral T = int, std::floating_point F>
constexpr T Truncate(F value) {
    using Limits = std::numeric_limits<T>;
    if (value != value) return 0;  // NOLINT(misc-redundant-expression): NaN; std::isnan is not constexpr
    if (value <= static_cast<F>(Limits::min())) return Limits::min();
    if (value >= static_cast<F>(Limits::max())) return Limits::max();
    return static_cast<T>(value);
}

/// Halves go to the even neighbour.
inline int RoundToInt(double value) {
    return Truncate(std::nearbyint(value));
}

inline int FloorToInt(double value) {
    return Truncate(std::floor(value));
}

inline int CeilToInt(double value) {
    return Truncate(std::ceil(value));
}

// Arithmetic that wraps as the scripts' does, for operands that a script, a file or a peer chooses.

template <std::integral T>
constexpr T WrappingAdd(T a, std::type_identity_t<T> b) {
    T result{};
    __builtin_add_overflow(a, b, &result);
    return result;
}

template <std::integral T>
constexpr T WrappingSubtract(T a, std::type_identity_t<T> b) {
    T result{};
    __builtin_sub_overflow(a, b, &result);
    return result;
}

template <std::integral T>
constexpr T WrappingMultiply(T a, std::type_identity_t<T> b) {
    T result{};
    __builtin_mul_overflow(a, b, &result);
    return result;
}

}  // namespace qv

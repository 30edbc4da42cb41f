#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "base/callback.h"
#include "base/object.h"

namespace qv {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

/// Whether a value is what scripts see as null. Numbers, records and plain texts never are, nor is a destroyed object.
template <class T>
constexpr bool IsNull(const T& value) {
    if constexpr (kIsRef<T>) {
        return value.IsEmpty();
    } else if constexpr (kIsOptional<T> || kIsCallback<T>) {
        return !value;
    } else if constexpr (requires { value.IsNull(); }) {
        return value.IsNull();
    } else {
        return false;
    }
}

/// Two nulls are equal, null and a value are not, and otherwise the type's own equality decides. NaN equals NaN, so
/// that it can be found again. A record without `==` raises the not-supported error.
template <class T>
bool DefaultEquals(const T& a, const T& b) {
    if constexpr (kIsRef<T>) {
        return a == b || (!a.IsEmpty() && !b.IsEmpty() && a.Untyped()->Equals(*b.Untyped()));
    } else if constexpr (std::is_floating_point_v<T>) {
        return a == b || (a != a && b != b);  // NOLINT(misc-redundant-expression): true for NaN alone
    } else if constexpr (requires { a == b; }) {
        return a == b;
    } else {
        throw NotSupportedError("The element type has no equality.");
    }
}

/// The hash that goes with `DefaultEquals`. A record supplies `GetHashCode`.
template <class T>
int DefaultHash(const T& value) {
    if constexpr (kIsRef<T>) {
        return value.IsEmpty() ? 0 : value.Untyped()->GetHashCode();
    } else if constexpr (kIsOptional<T>) {
        return value ? DefaultHash(*value) : 0;
    } else if constexpr (kIsCallback<T>) {
        return DefaultHash(value.GetCallable());
    } else if constexpr (std::is_floating_point_v<T>) {
        // NOLINTNEXTLINE(misc-redundant-expression): the two zeros are equal, and so are all NaNs.
        return value == 0 || value != value ? 0 : DefaultHash(std::bit_cast<std::uint64_t>(double{value}));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        const auto bits = static_cast<std::uint64_t>(value);
        return static_cast<int>(sizeof(T) > 4 ? bits ^ (bits >> 32) : bits);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return static_cast<int>(std::hash<std::string_view>{}(value));
    } else {
        return value.GetHashCode();
    }
}

/// An equality for keys, in place of their type's own.
template <class T>
class EqualityComparer : public Object {
public:
    virtual bool AreEqual(const T& a, const T& b) const = 0;
    virtual int HashOf(const T& value) const = 0;
};

}  // namespace qv

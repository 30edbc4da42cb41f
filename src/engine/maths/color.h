#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/script.h"
#include "engine/maths/scalar.h"

namespace qv::engine {

/// A colour whose channels run from 0 to 1. Nothing clamps them: shaders make use of values outside.
struct QV_SCRIPT Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color Clear() { return {}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0}; }

    /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", in either case. Anything else gives false and white.
    static bool TryParseHex(std::string_view text, Out<Color> color);
    /// "RRGGBBAA", without a "#".
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Color& other) const = default;
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}

constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

constexpr Color operator*(const Color& color, float factor) {
    return color * Color(factor, factor, factor, factor);
}

constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// A colour of one byte to a channel, as vertices and pixels store it.
struct QV_SCRIPT Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    /// Clamps and rounds each channel.
    constexpr Color32(const Color& color)
        : Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)) {}

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    bool operator==(const Color32& other) const = default;

private:
    static constexpr std::uint8_t ToByte(float channel) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative here, and constexpr. NaN gives 0 too.
        return channel > 0 ? static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f) : 0;
    }
};

}  // namespace qv::engine

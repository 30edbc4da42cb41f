#pragma once

#include <numbers>

// Interpolation and damping of single numbers. Angles are in degrees throughout the engine.
namespace qv::engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 57.29578f;

/// Unlike `std::clamp` it is defined for crossed limits, where the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T lowest, T highest) {
    return value < lowest ? lowest : (value > highest ? highest : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// For numbers, vectors and colours.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to [0, 1], as in every `Lerp`.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Wraps `value` into [0, length], negative values too.
float Repeat(float value, float length);

/// Equal but for rounding.
bool Approximately(float a, float b);

/// Moves by at most `maxDistance`, and arrives exactly.
float MoveTowards(float current, float target, float maxDistance);

/// One step of a critically damped spring that takes about `smoothTime` to arrive and never overshoots. The caller
/// keeps `velocity` from step to step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace qv::engine

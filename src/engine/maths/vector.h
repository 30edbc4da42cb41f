#pragma once

#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/maths/scalar.h"

namespace qv::engine {

// Like a `float`, these start uninitialised: declare a field as `Vector3 mOffset{};`. Their `==` is exact.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;

/// Vectors that are shorter than this count as zero.
inline constexpr float kNegligibleLength = 1e-5f;

template <glm::length_t N>
float SquaredLength(const glm::vec<N, float>& vector) {
    return glm::dot(vector, vector);
}

/// Zero for a vector that is too short to have a direction, where `glm::normalize` gives NaN.
template <glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& vector) {
    const float length = glm::length(vector);
    return length > kNegligibleLength ? vector / length : glm::vec<N, float>(0);
}

template <glm::length_t N>
bool Approximately(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return SquaredLength(a - b) < kNegligibleLength * kNegligibleLength;
}

template <glm::length_t N>
glm::vec<N, float> Lerp(const glm::vec<N, float>& from, const glm::vec<N, float>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Moves by at most `maxDistance`, and arrives exactly. A negative distance moves away.
template <glm::length_t N>
glm::vec<N, float> MoveTowards(const glm::vec<N, float>& current, const glm::vec<N, float>& target, float maxDistance) {
    const float distance = glm::distance(current, target);
    if (distance == 0 || distance <= maxDistance) return target;
    return current + (target - current) / distance * maxDistance;
}

/// The smaller angle between two directions, from 0 to 180; 0 if either is zero.
float AngleBetween(const Vector3& a, const Vector3& b);

/// Turns the direction and changes the length, both evenly. Opposite directions in the screen's plane stay in it.
Vector3 Slerp(const Vector3& from, const Vector3& to, float t);

/// See the `SmoothDamp` of numbers.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime);

/// "(1.00, 2.50)"
std::string ToString(const Vector2& vector);
std::string ToString(const Vector3& vector);
std::string ToString(const Vector4& vector);

}  // namespace qv::engine

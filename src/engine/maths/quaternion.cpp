#include "engine/maths/quaternion.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace qv::engine {
namespace {

float ToWrappedDegrees(float radians) {
    // A rounding error below zero must read as 0, not as 359.9999.
    constexpr float kNoise = 1e-4f;
    const float degrees = radians * kRadiansToDegrees;
    if (std::abs(degrees) < kNoise) return 0;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

Quaternion FromEuler(const Vector3& degrees) {
    const Quaternion aboutZ = AngleAxis(degrees.z, {0, 0, 1});
    if (degrees.x == 0 && degrees.y == 0) return aboutZ;
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * aboutZ;
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::mat3 axes = glm::mat3_cast(Normalized(rotation));
    const float cosineX = std::hypot(axes[0].y, axes[1].y);
    const float x = std::atan2(-axes[2].y, cosineX);

    // Looking straight up or down, y and z turn about the same axis, and y takes all of it.
    const bool locked = cosineX < 1e-4f;
    const float y = locked ? std::atan2(-axes[0].z, axes[0].x) : std::atan2(axes[2].x, axes[2].z);
    const float z = locked ? 0 : std::atan2(axes[0].y, axes[1].y);
    return {ToWrappedDegrees(x), ToWrappedDegrees(y), ToWrappedDegrees(z)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 direction = Normalized(axis);
    return direction == Vector3(0) ? kNoRotation : glm::angleAxis(degrees * kDegreesToRadians, direction);
}

Quaternion Normalized(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    return length > kNegligibleLength ? rotation / length : kNoRotation;
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return Normalized(glm::slerp(from, to, Clamp01(t)));
}

}  // namespace qv::engine

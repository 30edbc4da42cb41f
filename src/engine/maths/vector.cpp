#include "engine/maths/vector.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/maths/quaternion.h"

namespace qv::engine {
namespace {

// The axis about which one unit vector turns into another. Parallel ones leave the choice open.
Vector3 TurningAxis(const Vector3& from, const Vector3& to) {
    const Vector3 axis = Normalized(glm::cross(from, to));
    if (axis != Vector3(0)) return axis;
    const Vector3 nearestToZ = Normalized(Vector3(0, 0, 1) - from * from.z);
    return nearestToZ != Vector3(0) ? nearestToZ : Vector3(1, 0, 0);
}

}  // namespace

float AngleBetween(const Vector3& a, const Vector3& b) {
    const float sine = glm::length(glm::cross(a, b));
    const float cosine = glm::dot(a, b);
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * kRadiansToDegrees;
}

Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
    const Vector3 start = Normalized(from);
    const Vector3 end = Normalized(to);
    if (start == Vector3(0) || end == Vector3(0)) return Lerp(from, to, t);
    const Quaternion turn = AngleAxis(AngleBetween(start, end) * Clamp01(t), TurningAxis(start, end));
    return turn * start * Lerp(glm::length(from), glm::length(to), t);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    if (deltaTime <= 0) return current;

    // The exact solution of x'' = -2wx' - w²x over the step, so that the path does not depend on the frame rate.
    constexpr float kShortestTime = 1e-4f;
    const float omega = 2 / std::max(smoothTime, kShortestTime);
    const float decay = std::exp(-omega * deltaTime);
    const Vector3 offset = current - target;
    const Vector3 drift = (velocity + omega * offset) * deltaTime;
    const Vector3 nextOffset = (offset + drift) * decay;

    const bool overshoots = glm::dot(offset, nextOffset) < 0;
    velocity = overshoots ? Vector3(0) : (velocity - omega * drift) * decay;
    return overshoots ? target : target + nextOffset;
}

std::string ToString(const Vector2& vector) {
    return fmt::format("({:.2f}, {:.2f})", vector.x, vector.y);
}

std::string ToString(const Vector3& vector) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z);
}

std::string ToString(const Vector4& vector) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z, vector.w);
}

}  // namespace qv::engine

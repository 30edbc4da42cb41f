#pragma once

#include <glm/ext/quaternion_float.hpp>

#include "engine/maths/vector.h"

namespace qv::engine {

/// A rotation. It is stored as x, y, z, w but constructed as (w, x, y, z), and it starts uninitialised.
using Quaternion = glm::quat;

inline constexpr Quaternion kNoRotation(1, 0, 0, 0);

/// Turns about z, then about x, then about y. A positive angle about z turns x towards y.
Quaternion FromEuler(const Vector3& degrees);
/// The inverse of `FromEuler`, each angle in [0, 360).
Vector3 ToEuler(const Quaternion& rotation);

/// No rotation for a zero axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);

/// No rotation for a zero quaternion.
Quaternion Normalized(const Quaternion& rotation);

inline Quaternion Inverse(const Quaternion& rotation) {
    return {rotation.w, -rotation.x, -rotation.y, -rotation.z};
}

/// Along the shorter arc; `t` is clamped to [0, 1].
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

}  // namespace qv::engine

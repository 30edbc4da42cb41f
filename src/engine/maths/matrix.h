#pragma once

#include <glm/mat4x4.hpp>

#include "engine/maths/quaternion.h"
#include "engine/maths/vector.h"

namespace qv::engine {

/// Indexed by column, and applied to column vectors. It starts uninitialised; `Matrix(1)` is the identity.
using Matrix = glm::mat4;

/// Scales, then rotates, then moves.
Matrix Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

/// Undoes `Compose`. An axis of zero scale stays flat, so the result is always finite.
Matrix ComposeInverse(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

/// Applies all but the translation.
inline Vector3 MultiplyVector(const Matrix& matrix, const Vector3& vector) {
    return Vector3(matrix[0] * vector.x + matrix[1] * vector.y + matrix[2] * vector.z);
}

/// For affine matrices: there is no perspective division.
inline Vector3 MultiplyPoint(const Matrix& matrix, const Vector3& point) {
    return MultiplyVector(matrix, point) + Vector3(matrix[3]);
}

}  // namespace qv::engine

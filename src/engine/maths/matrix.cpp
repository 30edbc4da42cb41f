#include "engine/maths/matrix.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace qv::engine {
namespace {

float ReciprocalOrZero(float value) {
    return std::abs(value) > 1e-20f ? 1 / value : 0;
}

}  // namespace

Matrix Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

Matrix ComposeInverse(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const Vector3 shrink(ReciprocalOrZero(scale.x), ReciprocalOrZero(scale.y), ReciprocalOrZero(scale.z));
    const glm::mat3 axes = glm::mat3_cast(Inverse(rotation));
    return {Vector4(axes[0] * shrink, 0), Vector4(axes[1] * shrink, 0), Vector4(axes[2] * shrink, 0),
            Vector4(axes * -position * shrink, 1)};
}

}  // namespace qv::engine

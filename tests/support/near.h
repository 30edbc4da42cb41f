#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "engine/maths/vector.h"

namespace glm {

template <length_t N>
void PrintTo(const vec<N, float>& vector, std::ostream* out) {
    *out << qv::engine::ToString(vector);
}

}  // namespace glm

namespace qv::test {

/// `EXPECT_THAT(transform->Position(), IsNear(1, 2, 0))`: equal but for what rounding may add up to.
MATCHER_P(IsNear, expected, "is near " + engine::ToString(expected)) {
    return glm::distance(arg, expected) < 1e-3f;
}

inline auto IsNear(float x, float y, float z) {
    return IsNear(engine::Vector3(x, y, z));
}

}  // namespace qv::test

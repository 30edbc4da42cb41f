#include "engine/maths/scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/maths/vector.h"

namespace qv::engine {

float Repeat(float value, float length) {
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::min());
}

float MoveTowards(float current, float target, float maxDistance) {
    if (std::abs(target - current) <= maxDistance) return target;
    return target < current ? current - maxDistance : current + maxDistance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    Vector3 alongX(velocity, 0, 0);
    const Vector3 next = SmoothDamp(Vector3(current, 0, 0), Vector3(target, 0, 0), alongX, smoothTime, deltaTime);
    velocity = alongX.x;
    return next.x;
}

}  // namespace qv::engine

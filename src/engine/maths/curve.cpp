#include "engine/maths/curve.h"

#include <algorithm>
#include <cmath>

namespace qv::engine {
namespace {

float Hermite(const CurveKey& from, const CurveKey& to, float time) {
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    const float eased = t * t * (3 - 2 * t);
    const float bend = t * rest * (rest * from.outTangent - t * to.inTangent);
    return from.value + (to.value - from.value) * eased + span * bend;
}

}  // namespace

Ref<Curve> Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return New<Curve>(std::vector<CurveKey>{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Ref<Curve> Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return New<Curve>(std::vector<CurveKey>{{startTime, startValue}, {endTime, endValue}});
}

void Curve::Keys(std::vector<CurveKey> keys) {  // NOLINT(performance-unnecessary-value-param): may be our own keys
    mKeys.clear();
    for (const CurveKey& key : keys) AddKey(key);
}

int Curve::AddKey(const CurveKey& key) {
    if (!std::isfinite(key.time)) return -1;
    const auto next = FirstKeyAfter(key.time);
    if (next != mKeys.begin() && next[-1].time == key.time) return -1;
    const auto added = mKeys.insert(next, key);
    return static_cast<int>(added - mKeys.begin());
}

float Curve::Evaluate(float time) const {
    if (mKeys.empty()) return 0;
    const auto next = FirstKeyAfter(time);
    if (next == mKeys.begin()) return mKeys.front().value;
    if (next == mKeys.end()) return mKeys.back().value;
    return Hermite(next[-1], *next, time);
}

std::vector<CurveKey>::const_iterator Curve::FirstKeyAfter(float time) const {
    return std::upper_bound(mKeys.begin(), mKeys.end(), time,
                            [](float t, const CurveKey& key) { return t < key.time; });
}

}  // namespace qv::engine

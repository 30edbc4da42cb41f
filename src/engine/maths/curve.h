#pragma once

#include <vector>

#include "base/object.h"
#include "base/owned_data.h"

namespace qv::engine {

/// A point of a `Curve`, with the slopes at which the curve arrives and leaves. An infinite slope makes a step.
struct QV_SCRIPT CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr CurveKey() = default;
    constexpr CurveKey(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    bool operator==(const CurveKey& other) const = default;
};

/// A function of time that is drawn through keys, with a cubic between each two.
class QV_SCRIPT Curve final : public Object, public OwnedData {
public:
    Curve() = default;
    explicit Curve(const std::vector<CurveKey>& keys) { Keys(keys); }

    static Ref<Curve> Linear(float startTime, float startValue, float endTime, float endValue);
    static Ref<Curve> EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// In order of time. They may be given in any order; those that `AddKey` refuses are left out.
    QV_PROPERTY QV_STORED const std::vector<CurveKey>& Keys() const { return mKeys; }
    QV_PROPERTY void Keys(std::vector<CurveKey> keys);

    /// The new key's index; -1, and no change, if its time is taken or is not finite.
    int AddKey(const CurveKey& key);

    /// Level before the first key and after the last; 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey>::const_iterator FirstKeyAfter(float time) const;

    std::vector<CurveKey> mKeys;
};

}  // namespace qv::engine

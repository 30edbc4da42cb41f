#pragma once

#include "base/callback.h"

namespace qv {

/// A moment and what to do then. Whoever keeps one watches the clock itself.
class QV_SCRIPT TimeSchedule final : public Object {
public:
    /// In scaled time.
    float time = 0;
    Action onFinish;
};

}  // namespace qv

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "base/dictionary.h"
#include "core/singleton.h"

namespace qv {

/// How a `CSTimer` entry runs.
class QV_SCRIPT TimerType {
public:
    TimerType() = delete;
    static constexpr int ONCE = 1;
    static constexpr int LOOP = 2;
};

/// One-shot and repeating actions on real time, in seconds, addressed by id. Once warm it allocates nothing.
///
/// Teardown leaves it alone, so its entries outlive a restart.
class QV_SCRIPT CSTimer final : public Quorvane::Model::Singleton<CSTimer> {
public:
    /// Gives the entry's id, which is positive.
    std::int64_t Invoke(float delay, const Action& action);
    /// Calls `loopTimes` times, but at least once; with a negative count until it is removed. The interval is at least
    /// 0.01 and counts from the tick in which the entry fired.
    std::int64_t InvokeRepeating(float delay, float interval, const Action& action, int loopTimes = -1);
    /// An id that is not pending changes nothing.
    void remove_timer(std::int64_t guid);

    /// The tick, once a frame: the one-shot entries that are due, the earliest first, and then the repeating ones. An
    /// error in an action ends the tick, and what is left runs in the next.
    void Update();

private:
    struct OneShot {
        std::int64_t guid = 0;
        double expires = 0;
        Action action;
    };
    struct Repeating {
        std::int64_t guid = 0;
        double expires = 0;
        Action action;
        float interval = 0;
        int loopTimes = 0;
    };

    void OnDispose() override;

    double ExpiryAfter(float delay) const;
    void RunOneShots(double now);
    void RunRepeating(double now);

    Action TakeOneShot(std::size_t index);
    Action TakeRepeating(std::size_t index);
    std::size_t SiftUp(std::size_t index);
    void SiftDown(std::size_t index);
    void Swap(std::size_t a, std::size_t b);

    std::vector<OneShot> mHeap;  // The earliest on top.
    Dictionary<std::int64_t, std::size_t> mHeapIndexes;
    std::vector<Repeating> mRepeating;
    std::optional<double> mTickTime;  // Set during a tick.

    static inline std::int64_t mLastGuid = 3'892'857;
};

}  // namespace qv

#pragma once

#include <cstddef>
#include <vector>

#include "base/callback.h"

namespace qv {

class Schedule;
using ScheduleCallback = Callback<void(const Ref<Schedule>&)>;

/// One entry of the `Timer`. Times are in seconds.
class QV_SCRIPT Schedule final : public Object {
public:
    Schedule() = default;
    /// It repeats if `repeatRatio` is positive.
    Schedule(float time, const ScheduleCallback& func, float repeatRatio = 0);

    /// The time left, as of the last tick.
    QV_PROPERTY float Time() const { return mTime; }
    QV_PROPERTY float LastTime() const { return mTime; }
    /// A positive time set by its own callback keeps a one-shot entry going.
    void ResetTime(float t) { mTime = t; }

    QV_PROPERTY const ScheduleCallback& Callback() const { return mDelegate; }
    QV_PROPERTY void Callback(const ScheduleCallback& func) { mDelegate = func; }
    void Clear() { mDelegate = nullptr; }

    QV_PROPERTY bool Canceled() const { return mCanceled; }
    void Cancel() { mCanceled = true; }

    /// Only stored: every entry counts scaled time.
    QV_PROPERTY bool UsingWorldTimeScale() const { return mUseWorldTimeScale; }

private:
    friend class Timer;

    /// Counts down and fires when due. False when the entry is over.
    bool Advance(float delta);

    ScheduleCallback mDelegate;
    float mTime = 1e-4f;
    float mRepeatRatio = 0;
    bool mCanceled = false;
    bool mUseWorldTimeScale = false;
};

/// Delayed and repeating callbacks on scaled time. An entry begins to count at the next tick.
class QV_SCRIPT Timer final : public Object {
public:
    QV_PROPERTY static Ref<Timer> Instance();

    Ref<Schedule> SetSchedule(float time, const ScheduleCallback& func) { return InvokeRepeating(time, 0, func); }
    Ref<Schedule> SetSchedule(float time, bool usingWorldTimeScale, const ScheduleCallback& func);
    /// Changes nothing if the entry is there already.
    void SetSchedule(Schedule& sc);
    Ref<Schedule> Invoke(float time, const ScheduleCallback& func) { return SetSchedule(time, func); }
    /// Each interval counts from the tick in which the entry fired.
    Ref<Schedule> InvokeRepeating(float time, float repeatRatio, const ScheduleCallback& func);

    /// Also drops the entry's callback. Null changes nothing.
    void RemoveSchedule(const Ref<Schedule>& sc);
    void CancelInvoke(const Ref<Schedule>& schedule);
    /// True for any entry that has not been cancelled, even one that is over.
    bool IsInvoking(const Ref<Schedule>& schedule) const { return schedule && !schedule->Canceled(); }
    /// Removes every entry.
    void Clear();

    /// The tick, once a frame. An error in a callback is logged, and that entry goes on as if there had been none.
    void Update();

private:
    std::vector<Ref<Schedule>> mFront;  // Added since the last tick.
    std::vector<Ref<Schedule>> mBack;   // Removal leaves an empty slot, so that it cannot disturb a tick.
    std::vector<std::size_t> mOver;     // The slots to empty when the tick ends.
    bool mTicking = false;
};

}  // namespace qv

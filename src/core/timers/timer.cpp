/*
 * Counts entries down by the scaled frame time and fires those that reach zero. New entries wait
 * in mFront until Update moves them to mBack, the list it walks, so a callback can add entries
 * without changing the walk. Entries that are over are noted in mOver and taken out after it.
 */
#include "core/timers/timer.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "engine/world/log.h"
#include "engine/world/time.h"

namespace qv {

Schedule::Schedule(float time, const ScheduleCallback& func, float repeatRatio)
    : mDelegate(func), mTime(time), mRepeatRatio(repeatRatio) {}

bool Schedule::Advance(float delta) {
    if (mCanceled) return false;
    mTime -= delta;
    if (mTime > 0) return true;

    engine::RunLogged([&] { mDelegate.InvokeIfSet(this); });
    // Overrides any ResetTime from the callback, and carries no overshoot: an entry that repeats
    // every second and fires at -0.2 restarts at 1, not 0.8. A one-shot entry stays at or below
    // zero and ends, unless its callback set a new time.
    if (mRepeatRatio > 0) mTime = mRepeatRatio;
    return mTime > 0;
}

Ref<Timer> Timer::Instance() {
    static const auto instance = New<Timer>();
    return instance;
}

Ref<Schedule> Timer::SetSchedule(float time, bool usingWorldTimeScale, const ScheduleCallback& func) {
    auto schedule = SetSchedule(time, func);
    schedule->mUseWorldTimeScale = usingWorldTimeScale;
    return schedule;
}

void Timer::SetSchedule(Schedule& sc) {
    const auto holds = [&](const auto& list) { return std::find(list.begin(), list.end(), &sc) != list.end(); };
    if (!holds(mFront) && !holds(mBack)) mFront.emplace_back(&sc);
}

Ref<Schedule> Timer::InvokeRepeating(float time, float repeatRatio, const ScheduleCallback& func) {
    return mFront.emplace_back(New<Schedule>(time, func, repeatRatio));
}

void Timer::RemoveSchedule(const Ref<Schedule>& sc) {
    // The argument may go with the callback.
    const Ref<Schedule> schedule = sc;  // NOLINT(performance-unnecessary-copy-initialization)
    if (!schedule) return;
    schedule->Clear();
    std::erase(mFront, schedule);
    std::replace(mBack.begin(), mBack.end(), schedule, Ref<Schedule>());
}

void Timer::CancelInvoke(const Ref<Schedule>& schedule) {
    if (schedule) schedule->Cancel();
    RemoveSchedule(schedule);
}

void Timer::Clear() {
    auto removed = std::exchange(mFront, {});
    // The slots stay in place, as a callback may call this while Update walks mBack.
    for (Ref<Schedule>& slot : mBack) {
        if (slot) removed.push_back(std::move(slot));
    }
    for (const Ref<Schedule>& schedule : removed) schedule->Clear();
}

void Timer::Update() {
    // A nested tick from a callback would append to mBack and compact it under the outer walk.
    if (mTicking) return;
    mTicking = true;
    const ScopeExit done([&] { mTicking = false; });

    mBack.insert(mBack.end(), mFront.begin(), mFront.end());
    mFront.clear();

    const float delta = engine::Time::Delta();
    for (std::size_t slot = 0; slot < mBack.size(); ++slot) {
        // Its own reference, since the callback may remove the entry from its slot while it runs.
        const Ref<Schedule> schedule = mBack[slot];
        if (schedule && !schedule->Advance(delta)) mOver.push_back(slot);
    }

    for (const std::size_t slot : mOver) mBack[slot] = nullptr;
    mOver.clear();
    std::erase(mBack, nullptr);
}

}  // namespace qv

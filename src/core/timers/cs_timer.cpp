/*
 * Runs actions when the real-time clock reaches their expiry. One-shot entries sit in a binary
 * heap ordered by expiry, with a dictionary from id to heap position so that any of them can be
 * removed by id; repeating entries sit in an unordered list that is scanned in full. Update fixes
 * one time for the whole tick, and delays given by actions during it count from that time.
 */
#include "core/timers/cs_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/scope_exit.h"
#include "engine/world/clock.h"

namespace qv {
namespace {

using engine::Clock;

constexpr float kShortestInterval = 0.01f;

// An entry that is added during a tick with no delay runs in that tick, so one that adds itself would never let it end.
constexpr std::size_t kMostAddedPerTick = 1000;

}  // namespace

std::int64_t CSTimer::Invoke(float delay, const Action& action) {
    // The counter is static and serves both kinds, so an id is in one collection at most, and a
    // later instance does not reuse it.
    const std::int64_t guid = ++mLastGuid;
    mHeapIndexes.Add(guid, mHeap.size());
    mHeap.push_back({guid, ExpiryAfter(delay), action});
    SiftUp(mHeap.size() - 1);
    return guid;
}

std::int64_t CSTimer::InvokeRepeating(float delay, float interval, const Action& action, int loopTimes) {
    mRepeating.push_back({++mLastGuid, ExpiryAfter(delay), action, std::max(kShortestInterval, interval), loopTimes});
    return mLastGuid;
}

void CSTimer::remove_timer(std::int64_t guid) {
    if (const std::size_t* index = mHeapIndexes.Find(guid)) {
        TakeOneShot(*index);
        return;
    }
    const auto found =
        std::find_if(mRepeating.begin(), mRepeating.end(), [&](const Repeating& entry) { return entry.guid == guid; });
    if (found != mRepeating.end()) TakeRepeating(found - mRepeating.begin());
}

void CSTimer::Update() {
    // An action may dispose the timer, which drops the singleton's reference. This one keeps the
    // object alive until the tick ends.
    const Ref<CSTimer> self = this;
    const double now = Clock::Main().RealNow();
    mTickTime = now;
    const ScopeExit done([&] { mTickTime.reset(); });
    RunOneShots(now);
    RunRepeating(now);
}

void CSTimer::OnDispose() {
    mHeapIndexes.Clear();
    std::exchange(mHeap, {});
    std::exchange(mRepeating, {});
}

double CSTimer::ExpiryAfter(float delay) const {
    if (std::isnan(delay)) return std::numeric_limits<double>::infinity();  // NaN would jam the heap.
    return (mTickTime ? *mTickTime : Clock::Main().RealNow()) + delay;
}

void CSTimer::RunOneShots(double now) {
    for (std::size_t left = mHeap.size() + kMostAddedPerTick; left > 0; --left) {
        if (mHeap.empty() || !Clock::HasReached(now, mHeap.front().expires)) return;
        // Taken off the heap before it runs, so the action may add, remove or dispose without
        // touching an entry in use.
        TakeOneShot(0).InvokeIfSet();
    }
}

void CSTimer::RunRepeating(double now) {
    // From the back, because TakeRepeating fills the gap with the last entry, which by then has
    // been visited or was added in this tick.
    for (std::size_t index = mRepeating.size(); index-- > 0;) {
        // An action may have removed any number of entries.
        if (index >= mRepeating.size() || !Clock::HasReached(now, mRepeating[index].expires)) continue;

        Repeating& entry = mRepeating[index];
        // A count of 3 fires at 2 and 1 left, and at 0 is taken out and fired for the last time. A
        // count of 0 drops to -1 and so fires once; a negative one is never decremented.
        if (entry.loopTimes >= 0 && --entry.loopTimes <= 0) {
            TakeRepeating(index).InvokeIfSet();
        } else {
            // Renewed before the call, so that an error in the action does not make the entry due
            // again at once. Missed intervals are not made up: with an interval of 1, an entry due
            // at 10 but fired at 10.3 is next due at 11.3.
            entry.expires = now + entry.interval;
            entry.action.InvokeIfSet();
        }
    }
}

Action CSTimer::TakeOneShot(std::size_t index) {
    Swap(index, mHeap.size() - 1);
    OneShot taken = std::move(mHeap.back());
    mHeap.pop_back();
    mHeapIndexes.Remove(taken.guid);
    // The entry that filled the gap came from another branch, so it may belong higher or lower; it
    // goes down only if it did not go up. If the last entry was the one taken, there is nothing to
    // move.
    if (index < mHeap.size() && SiftUp(index) == index) SiftDown(index);
    return std::move(taken.action);
}

Action CSTimer::TakeRepeating(std::size_t index) {
    std::swap(mRepeating[index], mRepeating.back());
    Action action = std::move(mRepeating.back().action);
    mRepeating.pop_back();
    return action;
}

std::size_t CSTimer::SiftUp(std::size_t index) {
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        if (mHeap[index].expires >= mHeap[parent].expires) break;
        Swap(index, parent);
        index = parent;
    }
    return index;
}

void CSTimer::SiftDown(std::size_t index) {
    for (std::size_t child = 2 * index + 1; child < mHeap.size(); child = 2 * index + 1) {
        if (child + 1 < mHeap.size() && mHeap[child].expires >= mHeap[child + 1].expires) ++child;
        if (mHeap[index].expires < mHeap[child].expires) return;
        Swap(index, child);
        index = child;
    }
}

// Writes both positions back, so that mHeapIndexes stays true while entries move.
void CSTimer::Swap(std::size_t a, std::size_t b) {
    std::swap(mHeap[a], mHeap[b]);
    mHeapIndexes[mHeap[a].guid] = a;
    mHeapIndexes[mHeap[b].guid] = b;
}

}  // namespace qv

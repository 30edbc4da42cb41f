/*
 * Runs actions or sends messages once their scaled time has come. A call is pending while it holds
 * its owner; `Cancel` lets go of it, and `FireDue` later sweeps the call out.
 */
#include "engine/world/delayed_call.h"

#include <fmt/core.h>

#include "engine/world/clock.h"
#include "engine/world/component.h"
#include "engine/world/log.h"

namespace qv::engine {

DelayedCall::DelayedCall(Component& owner, std::string_view name, float delay, float interval, Action action)
    : mOwner(&owner),
      mName(name),
      mAction(std::move(action)),
      mDueTime(Clock::Main().ScaledNow() + delay),
      mInterval(interval) {}

void DelayedCall::Cancel() {
    if (!IsPending()) return;
    // The erase may drop the last other reference, and `mAction` is still to be cleared.
    const Ref<DelayedCall> self = this;
    const Ref<Component> owner = std::move(mOwner);
    std::erase(owner->mDelayedCalls, self);
    mAction = nullptr;
}

void DelayedCall::FireIfDue(double now) {
    if (!IsPending() || !Clock::HasReached(now, mDueTime)) return;
    // Copies, because `Cancel` empties both fields.
    const Ref<Component> owner = mOwner;
    const Action action = mAction;

    // Settled before the call, which may ask whether it is pending and arrange itself again.
    if (mInterval > 0) {
        // Counted from the due time to keep the rhythm: due 10, interval 0.5, now 10.2 gives 10.5.
        // At 11.3 that is past too, so it becomes 11.8.
        mDueTime += mInterval;
        if (Clock::HasReached(now, mDueTime)) mDueTime = now + mInterval;  // What a long frame missed is dropped.
    } else {
        Cancel();
    }

    RunLogged([&] {
        if (action) return action();
        if (!owner->ReceiveMessage(mName, {})) {
            Log::Warning(fmt::format("{} has no method {} to call.", owner->ToString(), mName));
        }
    });
}

void DelayedCallScheduler::FireDue() {
    const double now = Clock::Main().ScaledNow();
    // Calls added meanwhile lie behind `count` and wait for the next `FireDue`.
    for (std::size_t i = 0, count = mCalls.size(); i < count; ++i) mCalls[i]->FireIfDue(now);
    std::erase_if(mCalls, [](const Ref<DelayedCall>& call) { return !call->IsPending(); });
}

}  // namespace qv::engine

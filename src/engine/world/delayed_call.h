#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"

namespace qv::engine {

class Component;

/// One call that `Component::CallAfter` or `CallRepeatedly` has arranged.
class DelayedCall final : public Object {
public:
    /// It repeats if `interval` is positive.
    DelayedCall(Component& owner, std::string_view name, float delay, float interval, Action action);

    const std::string& Name() const { return mName; }
    bool IsPending() const { return !mOwner.IsEmpty(); }

    void Cancel();
    void FireIfDue(double now);

private:
    Ref<Component> mOwner;
    std::string mName;
    Action mAction;
    double mDueTime;
    float mInterval;
};

/// Fires the calls that are due, each at most once a frame, in the order in which they were arranged.
class DelayedCallScheduler {
public:
    void Add(Ref<DelayedCall> call) { mCalls.push_back(std::move(call)); }
    void FireDue();

private:
    std::vector<Ref<DelayedCall>> mCalls;
};

}  // namespace qv::engine

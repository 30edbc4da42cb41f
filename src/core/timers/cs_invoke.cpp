/*
 * Keeps one delayed and one repeating action, each behind a named pending call whose handler looks
 * the action up only when it fires.
 */
#include "core/timers/cs_invoke.h"

namespace qv {
namespace {

constexpr std::string_view kDelayedCall = "InvokeDelay";
constexpr std::string_view kRepeatedCall = "InvokingDelay";

}  // namespace

void CSInvoke::Invoke(float time, const Action& action) {
    mDelayed = action;
    // Only the first call sets the time: Invoke(5, a) and, two seconds later, Invoke(1, b) run b
    // three seconds after that.
    if (!isInvoke()) CallAfter(kDelayedCall, time, BindWeak(this, &CSInvoke::InvokeDelay));
}

void CSInvoke::StopInvoke() {
    mDelayed = nullptr;
    CancelCalls(kDelayedCall);
}

bool CSInvoke::isInvoke() const {
    return IsCallPending(kDelayedCall);
}

void CSInvoke::InvokeRepeating(float time, float repeatRate, const Action& action) {
    mRepeating = action;
    if (!isInvokeRepeating()) CallRepeatedly(kRepeatedCall, time, repeatRate, BindWeak(this, &CSInvoke::InvokingDelay));
}

void CSInvoke::StopInvokeRepeating() {
    mRepeating = nullptr;
    CancelCalls(kRepeatedCall);
}

bool CSInvoke::isInvokeRepeating() const {
    return IsCallPending(kRepeatedCall);
}

void CSInvoke::DropReferences() {
    StopInvoke();
    StopInvokeRepeating();
}

}  // namespace qv

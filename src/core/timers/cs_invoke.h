#pragma once

#include "engine/world/component.h"

namespace qv {

/// One delayed action and one repeating action, on scaled time in seconds.
///
/// While a call is pending, a new one only replaces its action: the timing stays that of the first.
class QV_SCRIPT CSInvoke : public engine::Component {
public:
    void Invoke(float time, const Action& action);
    void StopInvoke();
    QV_PROPERTY bool isInvoke() const;
    /// Runs the delayed action now. It stays stored.
    void InvokeDelay() { mDelayed.InvokeIfSet(); }

    void InvokeRepeating(float time, float repeatRate, const Action& action);
    void StopInvokeRepeating();
    QV_PROPERTY bool isInvokeRepeating() const;
    /// Runs the repeating action now.
    void InvokingDelay() { mRepeating.InvokeIfSet(); }

protected:
    void DropReferences() override;

private:
    Action mDelayed;
    Action mRepeating;
};

}  // namespace qv

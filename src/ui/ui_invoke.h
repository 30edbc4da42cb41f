#pragma once

#include "base/callback.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv {

class CSInvoke;

/// One-shot and repeating timers on a scene object, through its `CSInvoke`. A request while that slot is busy is
/// dropped, which callers rely on. Each returns the timer, or null without a host.
class QV_SCRIPT UIInvoke {
public:
    UIInvoke() = delete;

    /// The host's timer, attached if it has none.
    static Ref<CSInvoke> Get(const Ref<engine::SceneObject>& host);
    static Ref<CSInvoke> Invoke(const Ref<engine::SceneObject>& host, float seconds, const Action& callback);
    static Ref<CSInvoke> InvokeRepeating(const Ref<engine::SceneObject>& host, float delay, float period,
                                         const Action& callback);
    static Ref<CSInvoke> Repeating(const Ref<engine::SceneObject>& host, float delay, float period,
                                   const Action& callback) {
        return InvokeRepeating(host, delay, period, callback);
    }
    /// Stops the one-shot slot.
    static void StopInvoke(const Ref<CSInvoke>& timer);
    /// Stops the repeating slot.
    static void CancelInvoke(const Ref<CSInvoke>& timer);
    static bool IsInvoke(const Ref<CSInvoke>& timer);
    static bool IsInvokeRepeating(const Ref<CSInvoke>& timer);
};

}  // namespace qv

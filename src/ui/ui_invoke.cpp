/*
 * Finds or attaches the timer component on a host and starts, stops or queries its one-shot and
 * repeating slots, which are independent of each other. Both start calls ask first whether their
 * slot is busy, so a running timer is neither restarted nor given the new callback.
 */
#include "ui/ui_invoke.h"

#include "core/timers/cs_invoke.h"
#include "engine/world/scene_object.h"

namespace qv {

Ref<CSInvoke> UIInvoke::Get(const Ref<engine::SceneObject>& host) {
    return host ? host->FindOrAttachComponent<CSInvoke>() : nullptr;
}

Ref<CSInvoke> UIInvoke::Invoke(const Ref<engine::SceneObject>& host, float seconds, const Action& callback) {
    Ref<CSInvoke> timer = Get(host);
    if (timer && !timer->isInvoke()) timer->Invoke(seconds, callback);
    // The timer comes back even when the request was dropped, so a non-null result does not prove
    // that this callback will run.
    return timer;
}

Ref<CSInvoke> UIInvoke::InvokeRepeating(const Ref<engine::SceneObject>& host, float delay, float period,
                                        const Action& callback) {
    Ref<CSInvoke> timer = Get(host);
    if (timer && !timer->isInvokeRepeating()) timer->InvokeRepeating(delay, period, callback);
    return timer;
}

void UIInvoke::StopInvoke(const Ref<CSInvoke>& timer) {
    if (timer) timer->StopInvoke();
}

void UIInvoke::CancelInvoke(const Ref<CSInvoke>& timer) {
    if (timer) timer->StopInvokeRepeating();
}

bool UIInvoke::IsInvoke(const Ref<CSInvoke>& timer) {
    return timer && timer->isInvoke();
}

bool UIInvoke::IsInvokeRepeating(const Ref<CSInvoke>& timer) {
    return timer && timer->isInvokeRepeating();
}

}  // namespace qv

/*
 * Feeds queued objects to the action in order of arrival.
 */
#include "core/timers/cs_per_frame_deal.h"

namespace qv {

void CSPerFrameDeal::DropReferences() {
    action = nullptr;
    std::exchange(mQueue, {});
}

void CSPerFrameDeal::OnFrame() {
    for (int left = perFrameCount; left > 0 && !mQueue.empty(); --left) {
        // Off the queue before the action runs, which may itself add objects.
        const Value obj = std::move(mQueue.front());
        mQueue.pop_front();
        action.InvokeIfSet(obj);
    }
}

}  // namespace qv

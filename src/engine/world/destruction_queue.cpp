#include "engine/world/destruction_queue.h"

#include "engine/world/clock.h"

namespace qv::engine {

void DestructionQueue::Schedule(Ref<EngineObject> object, float delay) {
    mScheduled.push_back({std::move(object), Clock::Main().ScaledNow() + (delay > 0 ? delay : 0)});
}

void DestructionQueue::DestroyDue() {
    const double now = Clock::Main().ScaledNow();
    // By index, because the list may grow meanwhile.
    for (std::size_t i = 0; i < mScheduled.size(); ++i) {
        if (Clock::HasReached(now, mScheduled[i].dueTime)) {
            DestroyImmediately(std::exchange(mScheduled[i].object, nullptr));
        }
    }
    std::erase_if(mScheduled, [](const Entry& entry) { return !entry.object; });
}

void DestructionQueue::ReleaseDestroyed() {
    // One at a time, because a destructor may add more.
    while (!mDestroyed.empty()) {
        const Ref<EngineObject> last = std::move(mDestroyed.back());
        mDestroyed.pop_back();
    }
}

}  // namespace qv::engine

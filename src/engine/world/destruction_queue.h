#pragma once

#include <vector>

#include "engine/world/engine_object.h"

namespace qv::engine {

/// The objects that wait to be destroyed, and the destroyed ones whose memory has to last out the frame.
class DestructionQueue {
public:
    void Schedule(Ref<EngineObject> object, float delay);
    /// Also those that the destruction itself schedules without a delay.
    void DestroyDue();

    /// This is what lets a component destroy itself and go on running, and the engine walk plain pointers.
    void KeepUntilFrameEnds(Ref<EngineObject> object) { mDestroyed.push_back(std::move(object)); }
    void ReleaseDestroyed();

private:
    struct Entry {
        Ref<EngineObject> object;
        double dueTime;
    };

    std::vector<Entry> mScheduled;
    std::vector<Ref<EngineObject>> mDestroyed;
};

}  // namespace qv::engine

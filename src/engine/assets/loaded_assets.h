#pragma once

#include "engine/world/engine_object.h"
#include "engine/world/wait.h"

namespace qv::engine {

/// Holds every asset that has been loaded, so that loading it again costs nothing, until it is released.
class QV_SCRIPT LoadedAssets {
public:
    LoadedAssets() = delete;

    /// Destroys, over the next few frames, the assets that nothing refers to any more, and then those that only they
    /// referred to. A template stays while any of its objects or components is referred to. What was made at run time
    /// is never touched.
    static Ref<Waitable> ReleaseUnreferenced();

    /// Takes the only reference to a new asset.
    QV_NATIVE static EngineObject& Keep(Ref<EngineObject> asset);
    QV_NATIVE static void Forget(const EngineObject& asset);
};

}  // namespace qv::engine

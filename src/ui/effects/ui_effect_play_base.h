#pragma once

#include <string>

#include "base/callback.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv {

class CSResource;

/// Shows one loaded effect on a host object: asks the resource manager for it, builds it when it arrives, and gives
/// the resource back and itself to its pool when it is destroyed.
///
/// Idle (no name), requested (a name, the load pending) or showing (a path held). A load that arrives after the name
/// changed or the host went is given back at once.
class QV_EXTENSIBLE UIEffectPlayBase : public Object {
public:
    UIEffectPlayBase() = default;

    /// What is requested or shown; empty when idle.
    std::string resName;
    /// What is held once a load has been applied; empty when nothing is.
    std::string mPath;
    bool mIsLoad = false;
    /// Runs once a load has been applied.
    Action renderCallBack;
    Ref<engine::SceneObject> sceneObject;
    /// A `ResourceType`.
    int resType = 0;

    /// Its pool calls this as it takes it back.
    virtual void Dispose() {}
    virtual void DestroyEffect() {}
    /// Takes the effect down and forgets it all.
    virtual void Destroy();
    /// Back to its pool.
    void Recycle();

protected:
    /// Asks the resource manager for the name, for this player's callback. Null when it cannot be had.
    Ref<CSResource> Request(const std::string& name, int type, const Callback<void(const Ref<CSResource>&)>& loaded);
    /// Gives the path back by its kind's rule, as interface effects are.
    void ReleaseUnused(const std::string& path) const;
    /// Gives the path back entirely.
    static void Release(const std::string& path);
};

}  // namespace qv

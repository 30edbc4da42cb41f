#pragma once

#include <string_view>
#include <vector>

#include "engine/world/scenes.h"

namespace qv::engine {

/// What stands behind `Scenes`: it owns the scenes and carries out the loads.
class SceneDirector {
public:
    const Ref<Scene>& Current() const { return mCurrent; }
    const Ref<Scene>& Persistent() const { return mPersistent; }
    const Ref<Scene>& Backstage() const { return mBackstage; }

    Ref<SceneLoad> BeginLoad(std::string_view name);
    /// Carries out the loads that are not being held, in the order in which they began.
    void ActivateAllowed();

    /// Destroys the objects of the current scene, then the persistent ones.
    void UnloadAll();

private:
    static void Finish(SceneLoad& load);
    void Activate(SceneLoad& load);

    Ref<Scene> mCurrent = New<Scene>("", true);
    Ref<Scene> mPersistent = New<Scene>("Persistent", true);
    Ref<Scene> mBackstage = New<Scene>("Backstage", false);
    std::vector<Ref<SceneLoad>> mLoads;
};

}  // namespace qv::engine

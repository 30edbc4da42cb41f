#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/world/wait.h"

namespace qv::engine {

class SceneObject;
class Transform;

/// A set of root objects that are unloaded together.
class QV_SCRIPT Scene final : public Object {
public:
    QV_NATIVE Scene(std::string_view name, bool live) : mName(name), mLive(live) {}

    QV_PROPERTY const std::string& Name() const { return mName; }
    /// In order, the inactive ones too.
    std::vector<Ref<SceneObject>> Roots() const;
    /// False for `Scenes::Backstage`, where nothing is ever active.
    QV_NATIVE bool IsLive() const { return mLive; }

private:
    friend class Transform;

    std::string mName;
    std::vector<Ref<Transform>> mRoots;
    bool mLive;
};

/// A scene on its way in. It is done when the scene has become the current one, or another load has superseded it.
class QV_SCRIPT SceneLoad final : public Waitable {
public:
    QV_PROPERTY bool IsDone() const override { return mDone; }

    /// Clear it straight after starting the load to keep the old scene until it is set again.
    QV_PROPERTY bool AllowActivation() const { return mAllowActivation; }
    QV_PROPERTY void AllowActivation(bool allow) { mAllowActivation = allow; }

private:
    friend class SceneDirector;

    SceneLoad(std::string_view name, Action populate) : mName(name), mPopulate(std::move(populate)) {}

    std::string mName;
    Action mPopulate;
    bool mAllowActivation = true;
    bool mDone = false;
};

/// The scenes of the world. One is loaded at a time, beside that of the objects which persist.
class QV_SCRIPT Scenes {
public:
    Scenes() = delete;

    /// Where new objects go. Before the first load it is an empty scene without a name.
    QV_PROPERTY static Ref<Scene> Current();
    /// See `SceneObject::KeepAcrossScenes`.
    QV_PROPERTY static Ref<Scene> Persistent();
    /// For templates, and for trees that are still being put together. Its objects are inactive whatever their flags
    /// say, so nothing finds or notifies them until they move out; and they outlive scene loads.
    QV_NATIVE static Ref<Scene> Backstage();

    /// The active roots of the current scene and then of the persistent one.
    QV_NATIVE static std::vector<Ref<SceneObject>> ActiveRoots();

    /// Replaces the current scene at the start of the next frame, or of the first one in which activation is allowed.
    /// It supersedes any load that is being held. An unknown name logs an error and gives null.
    static Ref<SceneLoad> LoadAsync(std::string_view name);
    /// Replaces it before returning, and says whether the name was known. For the first scene.
    QV_NATIVE static bool Load(std::string_view name);
};

}  // namespace qv::engine

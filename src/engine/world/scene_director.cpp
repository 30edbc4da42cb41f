#include "engine/world/scene_director.h"

#include <fmt/core.h>

#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/world.h"

namespace qv::engine {
namespace {

// The newest first: what was made later tends to rely on what was made before.
void DestroyRoots(const Scene& scene) {
    const std::vector<Ref<SceneObject>> roots = scene.Roots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        if ((*root)->GetScene() == &scene) DestroyImmediately(*root);
    }
}

}  // namespace

Ref<SceneLoad> SceneDirector::BeginLoad(std::string_view name) {
    const auto& findScene = World::Current().findScene;
    Action populate = findScene ? findScene(name) : Action([] {});
    if (!populate) {
        Log::Error(fmt::format("There is no scene named \"{}\".", name));
        return nullptr;
    }

    for (const Ref<SceneLoad>& earlier : mLoads) {
        if (!earlier->AllowActivation()) Finish(*earlier);
    }
    return mLoads.emplace_back(Ref<SceneLoad>::Adopt(new SceneLoad(name, std::move(populate))));
}

void SceneDirector::ActivateAllowed() {
    // A copy: a load that the new scene begins waits for the next frame.
    for (const Ref<SceneLoad>& load : std::vector(mLoads)) {
        if (!load->IsDone() && load->AllowActivation()) Activate(*load);
    }
    std::erase_if(mLoads, [](const Ref<SceneLoad>& load) { return load->IsDone(); });
}

void SceneDirector::UnloadAll() {
    for (const Ref<SceneLoad>& load : std::exchange(mLoads, {})) Finish(*load);
    DestroyRoots(*mCurrent);
    DestroyRoots(*mPersistent);
}

void SceneDirector::Finish(SceneLoad& load) {
    load.mPopulate = nullptr;
    load.mDone = true;
}

void SceneDirector::Activate(SceneLoad& load) {
    const Action populate = load.mPopulate;
    Finish(load);

    const Ref<Scene> old = mCurrent;
    DestroyRoots(*old);
    mCurrent = New<Scene>(load.mName, true);
    // What the old scene made on its way out, such as a singleton that was asked for again, lives on in the new one.
    for (const Ref<SceneObject>& root : old->Roots()) {
        if (!root->IsDying()) root->MoveToScene(*mCurrent);
    }
    RunLogged(populate);
}

}  // namespace qv::engine

/*
 * Passes the static scene calls on to the `scenes` of the one `WorldState`, so each of them throws
 * when there is no world. A scene keeps its roots as transforms, and lists of roots are built
 * afresh as their owners, so a caller may alter them or change the hierarchy meanwhile.
 */
#include "engine/world/scenes.h"

#include "engine/world/scene_object.h"
#include "engine/world/world_state.h"

namespace qv::engine {

std::vector<Ref<SceneObject>> Scene::Roots() const {
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(mRoots.size());
    for (const Ref<Transform>& root : mRoots) roots.push_back(root->Owner());
    return roots;
}

Ref<Scene> Scenes::Current() {
    return WorldState::Get().scenes.Current();
}

Ref<Scene> Scenes::Persistent() {
    return WorldState::Get().scenes.Persistent();
}

Ref<Scene> Scenes::Backstage() {
    return WorldState::Get().scenes.Backstage();
}

std::vector<Ref<SceneObject>> Scenes::ActiveRoots() {
    std::vector<Ref<SceneObject>> roots = Current()->Roots();
    for (Ref<SceneObject>& root : Persistent()->Roots()) roots.push_back(std::move(root));
    // The vector is this call's own, so erasing from it leaves both scenes as they are.
    std::erase_if(roots, [](const Ref<SceneObject>& root) { return !root->ActiveInHierarchy(); });
    return roots;
}

Ref<SceneLoad> Scenes::LoadAsync(std::string_view name) {
    return WorldState::Get().scenes.BeginLoad(name);
}

bool Scenes::Load(std::string_view name) {
    // The new load allows activation from the start, so the next call need not wait for a frame.
    if (!LoadAsync(name)) return false;
    WorldState::Get().scenes.ActivateAllowed();
    return true;
}

}  // namespace qv::engine

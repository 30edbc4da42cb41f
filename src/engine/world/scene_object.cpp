/*
 * Keeps the nodes of the scene tree: their searches, activity, messages and teardown. Most
 * searches go through AnyInTree, which stops at the first hit, or visits everything when the test
 * only collects and returns false. mActiveInHierarchy caches whether a node, its ancestors and its
 * scene are all active, and RefreshActivity brings it up to date after a change of flag, parent or
 * scene. Before component code runs, the receivers are gathered in a ComponentBatch, because that
 * code may change the tree.
 */
#include "engine/world/scene_object.h"

#include "engine/world/log.h"
#include "engine/world/scenes.h"
#include "engine/world/world_state.h"

namespace qv::engine {
namespace {

// Walks the object and its descendants until `test` accepts one. It must leave the hierarchy as it is.
template <class Test>
bool AnyInTree(const SceneObject& object, bool includeInactive, const Test& test) {
    if (test(object)) return true;
    // A destroyed object has no transform, and so no children to visit.
    if (!object.GetTransform()) return false;
    for (const Ref<Transform>& child : object.GetTransform()->Children()) {
        const SceneObject& below = *child->Owner();
        // Only descendants are checked, not the object the walk starts from. An inactive child
        // hides its whole subtree, even children whose own flag is set.
        if ((includeInactive || below.ActiveSelf()) && AnyInTree(below, includeInactive, test)) return true;
    }
    return false;
}

// The first thing that `search` gives for any active object.
template <class Search>
auto FirstInScenes(const Search& search) {
    decltype(search(std::declval<const SceneObject&>())) found;
    const auto finds = [&](const SceneObject& object) {
        // Each try overwrites the result, so it is null at the end if the last one failed.
        found = search(object);
        return !found.IsEmpty();
    };
    for (const Ref<SceneObject>& root : Scenes::ActiveRoots()) {
        if (AnyInTree(*root, false, finds)) break;
    }
    return found;
}

void AppendMatches(const SceneObject& object, const Type& type, std::vector<Ref<Component>>& matches) {
    for (const Ref<Component>& component : object.Components()) {
        if (type.IsInstance(*component)) matches.push_back(component);
    }
}

void AppendMatchesInTree(const SceneObject& top, const Type& type, bool includeInactive,
                         std::vector<Ref<Component>>& matches) {
    AnyInTree(top, includeInactive, [&](const SceneObject& object) {
        AppendMatches(object, type, matches);
        // Refusing every object keeps the walk going to the end.
        return false;
    });
}

// Like `Transform::Find`, but the path begins with the object's own name and leads through active objects only.
Ref<SceneObject> FollowActivePath(const SceneObject& object, std::string_view path) {
    // Compares the name as a prefix instead of splitting the path, so a name that contains a slash
    // can match too. For "Arm/Hand", the object "Arm" leaves "/Hand", and its children are tried
    // with "Hand".
    if (!object.ActiveInHierarchy() || !path.starts_with(object.Name())) return nullptr;
    path.remove_prefix(object.Name().size());
    if (path.empty()) return const_cast<SceneObject*>(&object);
    // The name ended in the middle of a longer one, as "Arm" does in "Armor".
    if (!path.starts_with('/')) return nullptr;
    // Siblings may share a name, so a dead end under one moves on to the next.
    for (const Ref<Transform>& child : object.GetTransform()->Children()) {
        if (Ref<SceneObject> found = FollowActivePath(*child->Owner(), path.substr(1))) return found;
    }
    return nullptr;
}

bool Deliver(const ComponentBatch& receivers, std::string_view name, const Value& argument) {
    bool taken = false;
    receivers.ForEach([&](Component& receiver) {
        // Asked at each receiver's turn, since an earlier one may have destroyed it. A message
        // that has been taken is still offered to the rest.
        if (!receiver.IsDying()) RunLogged([&] { taken |= receiver.ReceiveMessage(name, argument); });
    });
    return taken;
}

}  // namespace

SceneObject::SceneObject(std::string_view name) : SceneObject(name, *Scenes::Current()) {}

SceneObject::SceneObject(std::string_view name, Scene& scene)
    : EngineObject(name), mTransform(Ref<Transform>::Adopt(new Transform)) {
    // The transform has no use for notifications, so it starts out beyond them.
    mTransform->mStage = Component::Stage::Ended;
    // Comes first so that the transform heads the component list and MoveToScene has one to link.
    Attach(mTransform);
    // This also activates the object, if the scene is live.
    MoveToScene(scene);
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    if (!path.starts_with('/')) {
        // Every active object is tried as the start of the path.
        return FirstInScenes([&](const SceneObject& object) { return FollowActivePath(object, path); });
    }
    for (const Ref<SceneObject>& root : Scenes::ActiveRoots()) {
        if (Ref<SceneObject> found = FollowActivePath(*root, path.substr(1))) return found;
    }
    return nullptr;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return FirstInScenes([&](const SceneObject& object) {
        return Ref<SceneObject>(object.mTag == tag ? const_cast<SceneObject*>(&object) : nullptr);
    });
}

Ref<Component> SceneObject::FindComponentInScenes(const Type& type) {
    return FirstInScenes([&](const SceneObject& object) { return object.FindComponent(type); });
}

std::vector<Ref<Component>> SceneObject::FindComponentsInScenes(const Type& type) {
    std::vector<Ref<Component>> matches;
    for (const Ref<SceneObject>& root : Scenes::ActiveRoots()) AppendMatchesInTree(*root, type, false, matches);
    return matches;
}

void SceneObject::Layer(int layer) {
    if (!InRange(layer, kLayerCount)) ThrowArgumentOutOfRange("layer");
    mLayer = layer;
}

void SceneObject::SetActive(bool active) {
    if (IsDestroyed()) RequireAlive();
    // Under an inactive parent the flag changes but the activity does not; it takes effect once
    // the parent is active.
    if (std::exchange(mActiveSelf, active) != active) RefreshActivity();
}

Ref<Scene> SceneObject::GetScene() const {
    if (!mTransform) return nullptr;
    // A tree is in no scene if its top, on the way out, has destroyed its own parent.
    const Ref<Scene> scene = mTransform->Root()->mSceneOfRoot;
    return scene ? scene : Scenes::Current();
}

void SceneObject::KeepAcrossScenes() {
    const Ref<Scene> persistent = Scenes::Persistent();
    // A root that is already persistent is left alone, as moving it again would make it the last
    // root.
    if (!mTransform->Parent() && mTransform->mSceneOfRoot != persistent) MoveToScene(*persistent);
}

void SceneObject::MoveToScene(Scene& scene) {
    RequireAlive();
    // Read before Link, which takes the parent away.
    const bool hadParent = !mTransform->Parent().IsEmpty();
    mTransform->Link(nullptr, &scene);
    // Activity is settled before the parent change is told, because TellParentChanged goes by the
    // new flags.
    RefreshActivity();
    if (hadParent) TellParentChanged();
}

Ref<Component> SceneObject::AttachComponent(const Type& type) {
    RequireAlive();
    Ref<Component> component = As<Component>(type.Create());
    if (!component) throw ArgumentError(type.FullName() + " is not a component.", "type");
    Attach(component);
    return component;
}

void SceneObject::Attach(const Ref<Component>& component) {
    RequireAlive();
    component->RequireAlive();
    if (!component->mOwner.IsEmpty()) throw InvalidOperationError(component->ToString() + " is already attached.");
    component->mOwner = this;
    component->mTransform = mTransform;
    mComponents.push_back(component);
    // Comes last because it may run the component's own code, which can then already reach its
    // owner and the other components.
    component->CatchUp();
}

Ref<Component> SceneObject::FindComponent(const Type& type) const {
    for (const Ref<Component>& component : mComponents) {
        if (type.IsInstance(*component)) return component;
    }
    return nullptr;
}

std::vector<Ref<Component>> SceneObject::FindComponents(const Type& type) const {
    std::vector<Ref<Component>> matches;
    AppendMatches(*this, type, matches);
    return matches;
}

Ref<Component> SceneObject::FindComponentInChildren(const Type& type, bool includeInactive) const {
    Ref<Component> found;
    AnyInTree(*this, includeInactive, [&](const SceneObject& object) {
        found = object.FindComponent(type);
        return !found.IsEmpty();
    });
    return found;
}

std::vector<Ref<Component>> SceneObject::FindComponentsInChildren(const Type& type, bool includeInactive) const {
    std::vector<Ref<Component>> matches;
    AppendMatchesInTree(*this, type, includeInactive, matches);
    return matches;
}

Ref<Component> SceneObject::FindComponentInParents(const Type& type, bool includeInactive) const {
    for (const Transform* level = mTransform.Get(); level && level->Owner(); level = level->Parent().Get()) {
        const SceneObject& object = *level->Owner();
        // Skips the level instead of ending the search, since an active ancestor can stand above
        // an inactive one. With A active, B inactive below it and C below B, a search from C
        // passes over B and still reaches A.
        if (&object != this && !includeInactive && !object.mActiveInHierarchy) continue;
        if (Ref<Component> found = object.FindComponent(type)) return found;
    }
    return nullptr;
}

bool SceneObject::SendMessage(std::string_view name, const Value& argument) {
    if (!mActiveInHierarchy) return false;
    ComponentBatch receivers;
    receivers.AddComponentsOf(*this);
    return Deliver(receivers, name, argument);
}

bool SceneObject::Broadcast(std::string_view name, const Value& argument) {
    if (!mActiveInHierarchy) return false;
    ComponentBatch receivers;
    // The whole tree is gathered before the first delivery, as a receiver may change the hierarchy
    // and AnyInTree does not allow that during its walk.
    AnyInTree(*this, false, [&](const SceneObject& object) {
        receivers.AddComponentsOf(object);
        return false;
    });
    return Deliver(receivers, name, argument);
}

// The whole tree is deactivated first. Then each object's components are told while its ancestors and its children
// are still whole. A dying object takes no new components or children, so nothing is left behind.
void SceneObject::Dismantle() {
    // ShouldBeActive is false for a dying object, so this switches off whatever was active in the
    // tree.
    RefreshActivity();

    ComponentBatch components;
    components.AddComponentsOf(*this);
    // All components hear of the end before the first is destroyed, so each can still use the
    // others.
    components.ForEach([](Component& component) { component.End(); });
    DestroyChildren();
    components.ForEach([&](Component& component) {
        // The transform is spared until the end, because removing the children and unlinking still
        // need it.
        if (mTransform != &component) DestroyImmediately(&component);
    });

    mTransform->Unlink();
    // The exchange empties mTransform first, so GetTransform already gives null while the
    // transform is being destroyed.
    DestroyImmediately(std::exchange(mTransform, nullptr));
}

void SceneObject::DestroyChildren() {
    // The last first, so that no removal has to shift the others.
    const std::vector<Ref<Transform>> children = mTransform->mChildren;
    // Goes through a copy, because destroying a child changes mChildren.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Code that ran for an earlier child may have moved this one elsewhere or destroyed it;
        // then it is no longer ours to destroy.
        if ((*child)->Parent() == mTransform) DestroyImmediately((*child)->Owner());
    }
}

bool SceneObject::ShouldBeActive() const {
    if (!mActiveSelf || IsDying()) return false;
    const Ref<Transform>& parent = mTransform->Parent();
    // The parent's flag already accounts for all its ancestors, so one level is enough. A root
    // depends on its scene instead.
    return parent ? parent->Owner()->mActiveInHierarchy : mTransform->mSceneOfRoot->IsLive();
}

void SceneObject::RefreshActivity() {
    const bool active = ShouldBeActive();
    // If this object's activity stays the same, so does that of everything below it, and the tree
    // is not walked.
    if (active == mActiveInHierarchy) return;
    // Every flag is right before the first component hears of it.
    ComponentBatch affected;
    SpreadActivity(active, affected);
    affected.ForEach([](Component& component) { component.CatchUp(); });
}

void SceneObject::TellParentChanged() {
    if (!mActiveInHierarchy) return;
    ComponentBatch told;
    AnyInTree(*this, false, [&](const SceneObject& object) {
        told.AddComponentsOf(object);
        return false;
    });
    told.ForEach([](Component& component) {
        // Checked at each component's turn, since one told earlier may have deactivated it.
        if (component.mActivated) RunLogged([&] { component.OnParentChanged(); });
    });
}

void SceneObject::SpreadActivity(bool active, ComponentBatch& affected) {
    mActiveInHierarchy = active;
    affected.AddComponentsOf(*this);
    for (const Ref<Transform>& child : mTransform->Children()) {
        SceneObject& below = *child->Owner();
        // A child whose own flag is off is inactive before and after, along with its subtree, so
        // it is left out in both directions.
        if (below.mActiveSelf && !below.IsDying()) below.SpreadActivity(active, affected);
    }
}

}  // namespace qv::engine

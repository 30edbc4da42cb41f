#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/type.h"
#include "base/value.h"
#include "engine/world/component.h"
#include "engine/world/transform.h"

namespace qv::engine {

class ComponentBatch;
class Scene;

/// A named node of a scene, which carries a transform and any other components.
///
/// Its scene holds it until it is destroyed, which takes its components and descendants with it. Searches go in
/// hierarchy order, an object before its children, and a type matches what derives from it too.
class QV_SCRIPT SceneObject final : public EngineObject {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefaultLayer = 0;
    static constexpr int kUiLayer = 5;

    /// A new, active root of the current scene.
    explicit SceneObject(std::string_view name = "");
    QV_NATIVE SceneObject(std::string_view name, Scene& scene);

    /// The first active object with that name or path, at any depth; a leading "/" means from a root. Else null.
    static Ref<SceneObject> Find(std::string_view path);
    /// The first active object with the tag, or null.
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    /// The first such component on any active object, or null.
    QV_GENERIC static Ref<Component> FindComponentInScenes(const Type& type);
    QV_GENERIC static std::vector<Ref<Component>> FindComponentsInScenes(const Type& type);

    /// Null once the object has been destroyed.
    const Ref<Transform>& GetTransform() const { return mTransform; }

    /// From 0 to 31. Cameras and ray casts choose by it.
    QV_PROPERTY QV_STORED int Layer() const { return mLayer; }
    QV_PROPERTY void Layer(int layer);
    QV_PROPERTY QV_STORED const std::string& Tag() const { return mTag; }
    QV_PROPERTY void Tag(std::string_view tag) { mTag = tag; }

    /// The object's own flag.
    QV_PROPERTY bool ActiveSelf() const { return mActiveSelf; }
    /// Whether it and all its ancestors are active.
    QV_PROPERTY bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    /// The components that this concerns are notified before it returns.
    void SetActive(bool active);

    /// The scene of its root; null once it has been destroyed.
    Ref<Scene> GetScene() const;
    /// Lets a root outlive scene loads. A child shares its root's fate, so for one this changes nothing.
    void KeepAcrossScenes();
    /// Makes it the scene's last root, with its local placement unchanged.
    QV_NATIVE void MoveToScene(Scene& scene);

    /// Makes and attaches a component. If the object is active, `OnCreated` and `OnActivated` run before it returns.
    QV_GENERIC Ref<Component> AttachComponent(const Type& type);
    /// The same for a component that has been made but never attached.
    QV_NATIVE void Attach(const Ref<Component>& component);

    /// The first match on this object, or null.
    QV_GENERIC Ref<Component> FindComponent(const Type& type) const;
    QV_GENERIC std::vector<Ref<Component>> FindComponents(const Type& type) const;
    /// On this object, active or not, and on the descendants that no inactive object between hides.
    QV_GENERIC Ref<Component> FindComponentInChildren(const Type& type, bool includeInactive = false) const;
    QV_GENERIC std::vector<Ref<Component>> FindComponentsInChildren(const Type& type,
                                                                    bool includeInactive = false) const;
    /// On this object, active or not, and then on its active ancestors, the nearest first.
    QV_GENERIC Ref<Component> FindComponentInParents(const Type& type, bool includeInactive = false) const;
    /// The transform, then the others as they were attached. Good until one is attached or destroyed.
    QV_NATIVE std::span<const Ref<Component>> Components() const { return mComponents; }

    /// Offers the message to each component, enabled or not, and says whether any took it. An inactive object gets
    /// none. An error in one receiver is logged and the others still get theirs.
    bool SendMessage(std::string_view name, const Value& argument = {});
    /// The same for this object and all its active descendants.
    bool Broadcast(std::string_view name, const Value& argument = {});

    QV_NATIVE ObjectKind CensusKind() const override { return ObjectKind::SceneObject; }

    // The generic operations for native callers. In the searches `T` may be an interface.

    template <class T, class... Args>
    Ref<T> AttachComponent(Args&&... arguments) {
        Ref<T> component = New<T>(std::forward<Args>(arguments)...);
        Attach(component);
        return component;
    }
    template <class T>
    Ref<T> FindOrAttachComponent() {
        const Ref<T> found = FindComponent<T>();
        return found ? found : AttachComponent<T>();
    }
    template <class T>
    Ref<T> FindComponent() const {
        return As<T>(FindComponent(TypeOf<T>()));
    }
    template <class T>
    std::vector<Ref<T>> FindComponents() const {
        return AllAs<T>(FindComponents(TypeOf<T>()));
    }
    template <class T>
    Ref<T> FindComponentInChildren(bool includeInactive = false) const {
        return As<T>(FindComponentInChildren(TypeOf<T>(), includeInactive));
    }
    template <class T>
    std::vector<Ref<T>> FindComponentsInChildren(bool includeInactive = false) const {
        return AllAs<T>(FindComponentsInChildren(TypeOf<T>(), includeInactive));
    }
    template <class T>
    Ref<T> FindComponentInParents(bool includeInactive = false) const {
        return As<T>(FindComponentInParents(TypeOf<T>(), includeInactive));
    }
    template <class T>
    static Ref<T> FindComponentInScenes() {
        return As<T>(FindComponentInScenes(TypeOf<T>()));
    }
    template <class T>
    static std::vector<Ref<T>> FindComponentsInScenes() {
        return AllAs<T>(FindComponentsInScenes(TypeOf<T>()));
    }

private:
    friend class Component;
    friend class Transform;

    template <class T>
    static std::vector<Ref<T>> AllAs(const std::vector<Ref<Component>>& components) {
        std::vector<Ref<T>> result;
        result.reserve(components.size());
        for (const Ref<Component>& component : components) result.push_back(As<T>(component));
        return result;
    }

    void Dismantle() override;
    void DestroyChildren();

    bool ShouldBeActive() const;
    void RefreshActivity();
    void SpreadActivity(bool active, ComponentBatch& affected);
    /// Tells the active components of its tree that it has a new parent.
    void TellParentChanged();

    Ref<Transform> mTransform;
    std::vector<Ref<Component>> mComponents;
    std::string mTag;
    int mLayer = kDefaultLayer;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
};

}  // namespace qv::engine

#pragma once

#include <string>
#include <string_view>

#include "base/type.h"
#include "engine/maths/vector.h"
#include "engine/world/scene_object.h"

namespace qv::widgets {
class Widget;
}  // namespace qv::widgets

namespace qv {

/// Scene-object helpers of the interface. Missing objects give null or change nothing.
class QV_SCRIPT UtilityObj {
public:
    UtilityObj() = delete;

    /// The descendant at the path, names joined by "/"; null without a parent.
    static Ref<engine::Transform> Get(std::string_view path, const Ref<engine::Transform>& parent);
    /// The component of that type on the child at the path; null when the parent, the child or the component is
    /// missing.
    QV_GENERIC static Ref<engine::Component> Get(const Type& type, const Ref<engine::Transform>& parent,
                                                 std::string_view path);
    /// The child at the path as a transform, as its scene object, or as its component of that type.
    QV_GENERIC static Ref<Object> GetObject(const Type& type, const Ref<engine::Transform>& parent,
                                            std::string_view path);
    /// The slot's object when it holds one; else fills the slot with `GetObject` and gives that.
    QV_GENERIC static Ref<Object> Get(const Type& type, const Ref<engine::Transform>& parent, std::string_view name,
                                      InOut<Ref<Object>> slot);
    /// The component of that type on the child at the path, attached if it has none.
    QV_GENERIC static Ref<engine::Component> GetOrAdd(const Type& type, const Ref<engine::Transform>& parent,
                                                      std::string_view path);
    /// A copy under the parent at world position zero without rotation.
    static Ref<engine::SceneObject> GetInstantiate(const Ref<engine::SceneObject>& original,
                                                   const Ref<engine::Transform>& parent);
    static Ref<engine::SceneObject> Instantiate(const Ref<engine::SceneObject>& original);
    /// Depth first, each child's name tested before its subtree.
    static Ref<engine::Transform> FindChildren(const Ref<engine::Transform>& parent, std::string_view name);

    /// The depths of the panels under the group, inactive ones too; -100 when it has none.
    static int GetMaxDepth(const Ref<engine::SceneObject>& group);
    static int GetMinDepth(const Ref<engine::SceneObject>& group);
    /// Numbers the panels under the group from `depth` on, in hierarchy order; one of depth 1000 or more keeps it.
    /// Gives `depth` plus the number of panels.
    static int SetPanelDepth(const Ref<engine::SceneObject>& group, int depth);

    /// A copy of the interface template, active, under the parent at no offset; null if it cannot be loaded.
    static Ref<engine::SceneObject> loadUIPanel(const std::string& name, const Ref<engine::Transform>& parent);

    static void SetUISpriteHeight(const Ref<widgets::Widget>& sprite, int height);
    static void SetUISpriteWidth(const Ref<widgets::Widget>& sprite, int width);
    static void SetUISpriteSize(const Ref<widgets::Widget>& sprite, int height, int width);
    static void SetLocalPosition(const Ref<engine::Transform>& transform, const engine::Vector3& position);
    static void SetParent(const Ref<engine::Transform>& self, const Ref<engine::Transform>& parent, bool IsReset);
    /// Touches the object only when its own flag differs.
    static void SetActive(const Ref<engine::SceneObject>& object, bool state);

    // The typed forms for native callers.
    template <class T>
    static Ref<T> Get(const Ref<engine::Transform>& parent, std::string_view path) {
        return As<T>(Get(TypeOf<T>(), parent, path));
    }
    template <class T>
    static Ref<T> GetObject(const Ref<engine::Transform>& parent, std::string_view path) {
        return As<T>(GetObject(TypeOf<T>(), parent, path));
    }
    template <class T>
    static Ref<T> Get(const Ref<engine::Transform>& parent, std::string_view name, InOut<Ref<T>> slot) {
        if (*slot) return *slot;
        slot = GetObject<T>(parent, name);
        return *slot;
    }
    template <class T>
    static Ref<T> GetOrAdd(const Ref<engine::Transform>& parent, std::string_view path) {
        return As<T>(GetOrAdd(TypeOf<T>(), parent, path));
    }
};

}  // namespace qv

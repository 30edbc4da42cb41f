#pragma once

#include "engine/world/component.h"

namespace qv::engine {
class BoxCollider;
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

/// Helpers for building interfaces in code.
class QV_SCRIPT WidgetTools {
public:
    WidgetTools() = delete;

    /// Fits the object's box collider to its widget's rectangle, adding the collider if it has none. Null without a
    /// widget.
    static Ref<engine::BoxCollider> AddWidgetCollider(engine::SceneObject& object);
    /// The same for an object that already has its collider; nothing without one.
    static void UpdateWidgetCollider(engine::SceneObject& object);
    /// A new child at zero offset with unit scale, on the parent's layer.
    static Ref<engine::SceneObject> AddChild(engine::SceneObject& parent, std::string_view name = "");
};

}  // namespace qv::widgets

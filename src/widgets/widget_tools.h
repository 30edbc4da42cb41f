#pragma once

#include <array>

#include "engine/maths/rect.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class BoxCollider;
class Camera;
class Transform;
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
    /// Makes the collider a flat box over the rectangle, in its object's space. The toolkit's widgets fit theirs so.
    QV_NATIVE static void FitCollider(engine::BoxCollider& collider, const engine::Rect& rect);
    /// The first active camera that shows the layer, or null.
    static Ref<engine::Camera> FindCameraForLayer(int layer);
    /// The corners of the camera's view at that distance in front of it, in world space: bottom-left, top-left,
    /// top-right, bottom-right.
    QV_NATIVE static std::array<engine::Vector3, 4> ViewCorners(const engine::Camera& camera, float distance);
    /// The middles of its left, top, right and bottom sides, in the space of `relativeTo` when one is given.
    QV_NATIVE static std::array<engine::Vector3, 4> ViewSides(const engine::Camera& camera, float distance,
                                                              const engine::Transform* relativeTo);
    /// A new child at zero offset with unit scale, on the parent's layer.
    static Ref<engine::SceneObject> AddChild(engine::SceneObject& parent, std::string_view name = "");
    /// A copy of the original as a new child of the same kind: zero offset, unit scale, the parent's layer throughout.
    static Ref<engine::SceneObject> AddClone(engine::SceneObject& parent, engine::SceneObject& original);
    /// What the active widgets at and below `content` span, in the space of `relativeTo`; empty without any.
    static engine::Rect CalculateRelativeBounds(engine::Transform& relativeTo, engine::Transform& content);
};

/// The clock that the interface runs on: it goes on while the game's time is scaled or paused.
class QV_SCRIPT RealTime {
public:
    RealTime() = delete;

    /// In seconds.
    QV_PROPERTY static float Now();
    QV_PROPERTY static float Delta();
};

}  // namespace qv::widgets

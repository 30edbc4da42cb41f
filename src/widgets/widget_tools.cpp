/*
 * Helps build and measure trees of widgets: fits box colliders to widget rectangles, finds the
 * camera of a layer, adds children or clones, and gives the bounds of a subtree in another
 * object's space. The functions keep no state of their own and work on what they are handed, apart
 * from the camera search and RealTime, which read the engine's active cameras and unscaled clock.
 */
#include "widgets/widget_tools.h"

#include "engine/assets/template.h"
#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/widget.h"

namespace qv::widgets {

using namespace engine;

namespace {

void SetLayer(Transform& transform, int layer) {
    transform.Owner()->Layer(layer);
    for (const Ref<Transform>& child : transform.Children()) SetLayer(*child, layer);
}

}  // namespace

// A widget's rectangle has the pivot at its origin, so the centre carries the pivot's offset: 100
// by 40 with the pivot at the bottom left gives a centre of 50, 20.
void WidgetTools::FitCollider(BoxCollider& collider, const Rect& rect) {
    collider.center = {rect.Center(), 0};
    collider.size = {rect.width, rect.height, 0};
}

Ref<BoxCollider> WidgetTools::AddWidgetCollider(SceneObject& object) {
    const Ref<Widget> widget = object.FindComponent<Widget>();
    if (!widget) return nullptr;
    Ref<BoxCollider> collider = object.FindOrAttachComponent<BoxCollider>();
    FitCollider(*collider, widget->LocalRect());
    return collider;
}

// The collider holds a copy of the numbers, so it follows a new size or pivot when this is called
// again. No collider is added where there is none.
void WidgetTools::UpdateWidgetCollider(SceneObject& object) {
    const Ref<Widget> widget = object.FindComponent<Widget>();
    const Ref<BoxCollider> collider = object.FindComponent<BoxCollider>();
    if (widget && collider) FitCollider(*collider, widget->LocalRect());
}

Ref<Camera> WidgetTools::FindCameraForLayer(int layer) {
    for (Camera* camera : Camera::Active()) {
        if (camera->ShowsLayer(layer)) return camera;
    }
    return nullptr;
}

std::array<Vector3, 4> WidgetTools::ViewCorners(const Camera& camera, float distance) {
    return {camera.ViewportToWorldPoint({0, 0, distance}), camera.ViewportToWorldPoint({0, 1, distance}),
            camera.ViewportToWorldPoint({1, 1, distance}), camera.ViewportToWorldPoint({1, 0, distance})};
}

// In the order left, top, right, bottom, unlike the left, bottom, right, top of Widget::Border.
std::array<Vector3, 4> WidgetTools::ViewSides(const Camera& camera, float distance, const Transform* relativeTo) {
    std::array<Vector3, 4> sides = {
        camera.ViewportToWorldPoint({0, 0.5f, distance}), camera.ViewportToWorldPoint({0.5f, 1, distance}),
        camera.ViewportToWorldPoint({1, 0.5f, distance}), camera.ViewportToWorldPoint({0.5f, 0, distance})};
    if (relativeTo) {
        for (Vector3& side : sides) side = relativeTo->PointToLocal(side);
    }
    return sides;
}

Ref<SceneObject> WidgetTools::AddChild(SceneObject& parent, std::string_view name) {
    auto child = New<SceneObject>(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->LocalPosition({0, 0, 0});
    child->GetTransform()->LocalScale({1, 1, 1});
    child->Layer(parent.Layer());
    return child;
}

Ref<SceneObject> WidgetTools::AddClone(SceneObject& parent, SceneObject& original) {
    Ref<SceneObject> child = Template::Clone(original, parent.GetTransform());
    child->GetTransform()->LocalPosition({0, 0, 0});
    child->GetTransform()->LocalScale({1, 1, 1});
    // A clone brings its own children, so the layer goes to the whole tree, not just to the top as
    // in AddChild.
    SetLayer(*child->GetTransform(), parent.Layer());
    return child;
}

Rect WidgetTools::CalculateRelativeBounds(Transform& relativeTo, Transform& content) {
    const Matrix toSpace = relativeTo.WorldToLocal();
    // An inverted start lets the first corner set both ends. If no active widget is found, low
    // stays above high and a default rectangle is returned.
    Vector2 low(INFINITY), high(-INFINITY);
    for (const Ref<Widget>& widget : content.Owner()->FindComponentsInChildren<Widget>()) {
        if (!widget->IsActiveAndEnabled()) continue;
        for (const Vector3& corner : widget->WorldCorners()) {
            const Vector2 local(MultiplyPoint(toSpace, corner));
            low = glm::min(low, local);
            high = glm::max(high, local);
        }
    }
    if (low.x > high.x) return {};
    return Rect::FromEdges(low.x, low.y, high.x, high.y);
}

float RealTime::Now() {
    return Time::UnscaledNow();
}

float RealTime::Delta() {
    return Time::UnscaledDelta();
}

}  // namespace qv::widgets

#include "widgets/widget_tools.h"

#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "widgets/widget.h"

namespace qv::widgets {

using namespace engine;

namespace {

void Fit(BoxCollider& collider, const Widget& widget) {
    const Rect rect = widget.LocalRect();
    collider.center = {rect.Center(), 0};
    collider.size = {rect.width, rect.height, 0};
}

}  // namespace

Ref<BoxCollider> WidgetTools::AddWidgetCollider(SceneObject& object) {
    const Ref<Widget> widget = object.FindComponent<Widget>();
    if (!widget) return nullptr;
    const Ref<BoxCollider> collider = object.FindOrAttachComponent<BoxCollider>();
    Fit(*collider, *widget);
    return collider;
}

void WidgetTools::UpdateWidgetCollider(SceneObject& object) {
    const Ref<Widget> widget = object.FindComponent<Widget>();
    const Ref<BoxCollider> collider = object.FindComponent<BoxCollider>();
    if (widget && collider) Fit(*collider, *widget);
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
    const auto child = New<SceneObject>(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->LocalPosition({0, 0, 0});
    child->GetTransform()->LocalScale({1, 1, 1});
    child->Layer(parent.Layer());
    return child;
}

}  // namespace qv::widgets

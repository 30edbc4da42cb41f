#include "widgets/widget_tools.h"

#include "engine/input/box_collider.h"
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

Ref<SceneObject> WidgetTools::AddChild(SceneObject& parent, std::string_view name) {
    const auto child = New<SceneObject>(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->LocalPosition({0, 0, 0});
    child->GetTransform()->LocalScale({1, 1, 1});
    child->Layer(parent.Layer());
    return child;
}

}  // namespace qv::widgets

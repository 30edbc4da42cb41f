/*
 * Places a widget against the left or right side of its camera's view, in the space of the
 * widget's parent. Only x changes. `ReanchorAll` repeats this for the anchors found from a
 * transform downwards; the factors are shared by all anchors, and a new factor moves nothing until
 * one of these methods runs.
 */
#include "widgets/edge_anchor.h"

#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "widgets/widget.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {

void EdgeAnchor::Reanchor() {
    const Ref<engine::SceneObject>& owner = Owner();
    const Ref<Widget> widget = owner ? owner->FindComponent<Widget>() : nullptr;
    const Ref<engine::Camera> camera = widget ? WidgetTools::FindCameraForLayer(owner->Layer()) : nullptr;
    if (!camera) return;
    const Ref<engine::Transform> transform = GetTransform();
    const auto sides = WidgetTools::ViewSides(*camera, 0, transform->Parent().Get());
    const float middle = (sides[0].x + sides[2].x) / 2;
    const float width = static_cast<float>(widget->Width());
    const float pivot = widget->PivotOffset().x;
    engine::Vector3 position = transform->LocalPosition();
    if (side == AnchorSide::Left) {
        // The last term leads from the widget's left side to its pivot. With sides at -640 and
        // 640, factor 0.9, offset 10, width 100 and pivot 0.5, the edge is -576 and x becomes
        // -516.
        const float edge = middle + (sides[0].x - middle) * sLeftFactor;
        position.x = edge + static_cast<float>(offset) + width * pivot;
    } else {
        const float edge = middle + (sides[2].x - middle) * sRightFactor;
        position.x = edge - static_cast<float>(offset) - width * (1 - pivot);
    }
    transform->LocalPosition(position);
}

void EdgeAnchor::ReanchorAll(const engine::Transform& root) {
    for (const Ref<EdgeAnchor>& anchor : root.Owner()->FindComponentsInChildren<EdgeAnchor>()) anchor->Reanchor();
}

}  // namespace qv::widgets

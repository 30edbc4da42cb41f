#include "widgets/drag_drop_item.h"

#include "engine/assets/template.h"
#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "widgets/button.h"
#include "widgets/event_camera.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {

using engine::SceneObject;

bool DragDropItem::ReceiveMessage(std::string_view name, const Value& argument) {
    if (name == "OnPress") {
        mPressed = argument.As<bool>();
    } else if (name == "OnDragStart") {
        OnDragStart();
    } else if (name == "OnDrag") {
        OnDrag(argument.As<engine::Vector2>());
    } else if (name == "OnDragEnd") {
        OnDragEnd();
    } else {
        return Component::ReceiveMessage(name, argument);
    }
    return true;
}

void DragDropItem::OnDragStart() {
    if (interactable && IsActiveAndEnabled()) StartDragging();
}

void DragDropItem::StartDragging() {
    if (!interactable || mDragging) return;
    if (!cloneOnDrag) return BeginDrag(EventCamera::currentTouch);
    const Ref<SceneObject> copy = CloneInPlace();
    const Ref<DragDropItem> item = copy->FindComponent<DragDropItem>();
    if (!item) return engine::Destroy(copy);
    item->mIsClone = true;
    item->cloneOnDrag = false;
    const Ref<EventTouch>& touch = EventCamera::currentTouch;
    if (touch && touch->pressed == Owner()) touch->pressed = copy;
    mPressed = false;
    item->mPressed = true;
    item->BeginDrag(touch);
}

Ref<SceneObject> DragDropItem::CloneInPlace() const {
    const Ref<engine::Transform> transform = GetTransform();
    Ref<SceneObject> copy = engine::Template::Clone(*Owner(), transform->Parent());
    const Ref<engine::Transform>& placed = copy->GetTransform();
    placed->LocalPosition(transform->LocalPosition());
    placed->LocalRotation(transform->LocalRotation());
    placed->LocalScale(transform->LocalScale());
    return copy;
}

void DragDropItem::HandOver(DragDropItem& copy, const Ref<EventTouch>& touch) {
    const auto colour = Owner()->FindComponent<ButtonColor>();
    if (const auto copyColour = copy.Owner()->FindComponent<ButtonColor>(); copyColour && colour) {
        copyColour->DefaultColor(colour->DefaultColor());
    }
    copy.mPressed = true;
    copy.mIsClone = true;
    copy.BeginDrag(touch);
    if (!EventCamera::currentTouch) EventCamera::currentTouch = touch;
    mTouch = nullptr;
    Owner()->SendMessage("OnPress", false);
    Owner()->SendMessage("OnHover", false);
}

void DragDropItem::BeginDrag(const Ref<EventTouch>& touch) {
    mTouch = touch;
    mDragging = true;
    OnDragDropStart();
}

void DragDropItem::OnDrag(const engine::Vector2& delta) {
    if (!interactable || !mDragging || !IsActiveAndEnabled() || mTouch != EventCamera::currentTouch) return;
    OnDragDropMove(delta);
}

void DragDropItem::OnDragEnd() {
    if (!mDragging) return;
    OnDragDropRelease(mTouch ? mTouch->current : nullptr);
}

void DragDropItem::OnDragDropStart() {
    if (const auto collider = Owner()->FindComponent<engine::BoxCollider>()) collider->Enabled(false);
}

void DragDropItem::OnDragDropMove(const engine::Vector2& delta) {
    const Ref<engine::Camera> camera = WidgetTools::FindCameraForLayer(Owner()->Layer());
    if (!camera) return;
    const Ref<engine::Transform> transform = GetTransform();
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform->Position());
    const engine::Vector3 moved = camera->ScreenToWorldPoint(screen + engine::Vector3(delta, 0));
    transform->Position(moved);
}

void DragDropItem::OnDragDropRelease(const Ref<SceneObject>& /*surface*/) {
    if (const auto collider = Owner()->FindComponent<engine::BoxCollider>()) collider->Enabled(true);
    mDragging = false;
    OnDragDropEnd();
}

void DragDropItem::OnDragDropEnd() {
    if (mIsClone) engine::Destroy(Owner());
}

void DragDropItem::DropReferences() {
    mTouch = nullptr;
}

}  // namespace qv::widgets

/*
 * Lets an object, or a copy of it, be dragged by one touch and dropped into a container. A drag
 * begins from OnDragStart or from a hold timed in OnFrame; both lead through StartDragging to
 * BeginDrag, which ties the item to its touch. OnDragDropStart moves the item under the current
 * drag root, OnDragDropMove follows the pointer, and OnDragDropRelease settles the parent and then
 * calls OnDragDropEnd. mDragging guards the path, so that a drag starts and ends once.
 */
#include "widgets/drag_drop_item.h"

#include <cmath>

#include "engine/assets/template.h"
#include "engine/input/box_collider.h"
#include "engine/input/widget_message.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "widgets/button.h"
#include "widgets/event_camera.h"
#include "widgets/grid.h"
#include "widgets/table.h"
#include "widgets/widget.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {

using engine::SceneObject;
using engine::Transform;

bool DragDropItem::ReceiveMessage(std::string_view name, const Value& argument) {
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::Press: OnPress(argument.As<bool>()); return true;
        case engine::WidgetMessage::DragStart: OnDragStart(); return true;
        case engine::WidgetMessage::Drag: OnDrag(argument.As<engine::Vector2>()); return true;
        case engine::WidgetMessage::DragEnd: OnDragEnd(); return true;
        default: return Component::ReceiveMessage(name, argument);
    }
}

void DragDropItem::OnPress(bool pressed) {
    if (!interactable) return;
    if (pressed) {
        // While one press is held, another does not replace its touch or restart the hold time.
        if (mPressed) return;
        mTouch = EventCamera::currentTouch;
        mPressed = true;
        mDragStartTime = RealTime::Now() + pressAndHoldDelay;
        return;
    }
    // Only the touch that pressed the item can release it.
    if (!mPressed || mTouch != EventCamera::currentTouch) return;
    mPressed = false;
    // A drag that the hold began and the pointer never moved gets no end of its own.
    if (mDragging) OnDragDropRelease(mTouch ? mTouch->last : nullptr);
    mTouch = nullptr;
}

void DragDropItem::OnFrame() {
    if (restriction != DragRestriction::PressAndHold || !mPressed || mDragging || !interactable) return;
    // A press that has become a drag of something else, a scroll view's say, is no hold.
    if (mTouch && mTouch->dragStarted) return;
    if (RealTime::Now() > mDragStartTime) StartDragging();
}

void DragDropItem::OnDragStart() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // The drag may come from another touch than the press that was recorded, or without one.
    if (mTouch != EventCamera::currentTouch) mTouch = EventCamera::currentTouch;
    const engine::Vector2 moved = mTouch ? mTouch->totalDelta : engine::Vector2(0, 0);
    switch (restriction) {
        case DragRestriction::None: break;
        case DragRestriction::Horizontal:
            // Refuses a drag that is mainly across the allowed axis: a move of (3, 8) does not
            // start a horizontal item. An exact diagonal passes for either axis.
            if (std::abs(moved.x) < std::abs(moved.y)) return;
            break;
        case DragRestriction::Vertical:
            if (std::abs(moved.x) > std::abs(moved.y)) return;
            break;
        case DragRestriction::PressAndHold: return;  // Only the hold begins it.
    }
    StartDragging();
}

void DragDropItem::StartDragging() {
    if (!interactable || mDragging) return;
    if (!cloneOnDrag) return BeginDrag(EventCamera::currentTouch);
    const Ref<SceneObject> copy = CloneInPlace();
    const Ref<DragDropItem> item = copy->FindComponent<DragDropItem>();
    // Without this component nothing would move the copy or remove it at the end, so it goes at
    // once.
    if (!item) return engine::Destroy(copy);
    // The mark makes OnDragDropEnd destroy the copy, and clearing cloneOnDrag keeps it from making
    // copies of its own.
    item->mIsClone = true;
    item->cloneOnDrag = false;
    const Ref<EventTouch>& touch = EventCamera::currentTouch;
    if (touch && touch->pressed == Owner()) touch->pressed = copy;
    // The press passes from this item to the copy. Were it kept here, OnFrame could take it for a
    // continuing hold and start a further copy.
    mPressed = false;
    item->mPressed = true;
    item->BeginDrag(touch);
}

Ref<SceneObject> DragDropItem::CloneInPlace() const {
    const Ref<Transform> transform = GetTransform();
    Ref<SceneObject> copy = engine::Template::Clone(*Owner(), transform->Parent());
    const Ref<Transform>& placed = copy->GetTransform();
    // The copy has the same parent, so equal local values put it exactly over the original.
    placed->LocalPosition(transform->LocalPosition());
    placed->LocalRotation(transform->LocalRotation());
    placed->LocalScale(transform->LocalScale());
    return copy;
}

Ref<EventTouch> DragDropItem::DragTouch() const {
    return mTouch ? mTouch : EventCamera::currentTouch;
}

void DragDropItem::HandOver(DragDropItem& copy, const Ref<EventTouch>& touch) {
    // The touch is redirected only if it pressed this very object; one that belongs to something
    // else keeps its targets.
    if (touch && touch->pressed == Owner()) {
        touch->current = copy.Owner();
        touch->pressed = copy.Owner();
        touch->dragged = copy.Owner();
        touch->last = copy.Owner();
    }
    copy.cloneOnDrag = cloneOnDrag;
    const auto colour = Owner()->FindComponent<ButtonColor>();
    if (const auto copyColour = copy.Owner()->FindComponent<ButtonColor>(); copyColour && colour) {
        copyColour->DefaultColor(colour->DefaultColor());
    }
    copy.mPressed = true;
    copy.mIsClone = true;
    copy.BeginDrag(touch);
    if (!EventCamera::currentTouch) EventCamera::currentTouch = touch;
    mTouch = nullptr;
    // An enabled ButtonColor on this object goes back to its normal state, as the pointer now
    // belongs to the copy.
    Owner()->SendMessage(NameOf(engine::WidgetMessage::Press), false);
    Owner()->SendMessage(NameOf(engine::WidgetMessage::Hover), false);
}

void DragDropItem::BeginDrag(const Ref<EventTouch>& touch) {
    mTouch = touch;
    // Set before the start handler runs, so that the item already counts as dragged there.
    mDragging = true;
    OnDragDropStart();
}

void DragDropItem::OnDrag(const engine::Vector2& delta) {
    if (!interactable || !mDragging || !IsActiveAndEnabled() || mTouch != EventCamera::currentTouch) return;
    OnDragDropMove(delta);
}

void DragDropItem::OnDragEnd() {
    // The release in OnPress may have ended the drag already; then there is nothing left to do.
    if (!mDragging) return;
    OnDragDropRelease(mTouch ? mTouch->current : nullptr);
}

void DragDropItem::OnDragDropStart() {
    // While dragged, the item must not be what the pointer hits, or it would hide the surface
    // beneath it. The release turns the collider on again.
    if (const auto collider = Owner()->FindComponent<engine::BoxCollider>()) collider->Enabled(false);
    // Must be read before the move to the root, since a drop outside a container returns the item
    // here.
    mParent = GetTransform()->Parent();
    if (const Ref<Transform> root = DragDropRoot::Current()) MoveUnder(root);
}

void DragDropItem::OnDragDropMove(const engine::Vector2& delta) {
    const Ref<engine::Camera> camera = WidgetTools::FindCameraForLayer(Owner()->Layer());
    if (!camera) return;
    const Ref<Transform> transform = GetTransform();
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform->Position());
    // The delta is added in screen space and the depth kept, so the item keeps pace with the
    // pointer at any camera scale: (400, 300) moved by (5, -2) becomes (405, 298).
    const engine::Vector3 moved = camera->ScreenToWorldPoint(screen + engine::Vector3(delta, 0));
    transform->Position(moved);
}

void DragDropItem::OnDragDropRelease(const Ref<SceneObject>& surface) {
    if (const auto collider = Owner()->FindComponent<engine::BoxCollider>()) collider->Enabled(true);
    mDragging = false;
    // A copy goes away, wherever it lands.
    if (!mIsClone) {
        // The search goes upwards, so dropping on an item inside a container counts as dropping
        // into that container.
        const auto container = surface ? surface->FindComponentInParents<DragDropContainer>() : nullptr;
        const Ref<Transform> parent = container ? container->Target() : mParent;
        MoveUnder(parent);
    }
    mParent = nullptr;
    // Comes last because it may destroy the object.
    OnDragDropEnd();
}

void DragDropItem::MoveUnder(const Ref<Transform>& parent) {
    const Ref<Transform> transform = GetTransform();
    if (!parent || !transform) return;
    // Walks from the new parent to the top; meeting this transform would mean a loop in the
    // hierarchy, so the move is dropped.
    for (Ref<Transform> at = parent; at; at = at->Parent()) {
        if (at == transform) return;  // Never under itself.
    }
    const Ref<Transform> left = transform->Parent();
    if (left != parent) {
        // Has to precede the relayout of the old parent, which would otherwise still count this
        // item.
        transform->SetParent(parent);
        // The layout that it leaves closes up.
        if (left) Relayout(*left);
    }
    // Runs even if the parent is unchanged, so that an item dropped back returns to its place in
    // the layout.
    Relayout(*parent);
}

void DragDropItem::Relayout(const Transform& parent) {
    const Ref<SceneObject> holder = parent.Owner();  // NOLINT(performance-unnecessary-copy-initialization): held
    if (!holder) return;
    if (const auto grid = holder->FindComponent<Grid>()) grid->Reposition();
    if (const auto table = holder->FindComponent<Table>()) table->Reposition();
}

void DragDropItem::OnDragDropEnd() {
    if (mIsClone) engine::Destroy(Owner());
}

void DragDropItem::DropReferences() {
    mTouch = nullptr;
    mParent = nullptr;
}

Ref<Transform> DragDropContainer::Target() const {
    return reparentTarget ? reparentTarget : GetTransform();
}

Ref<Transform> DragDropRoot::Current() {
    // Without an active root this is null, and a dragged item stays under its own parent.
    return sCurrent ? sCurrent->GetTransform() : nullptr;
}

void DragDropRoot::OnActivated() {
    // The root activated last wins.
    sCurrent = this;
}

void DragDropRoot::OnDeactivated() {
    // A root that has since been replaced leaves its successor in place.
    if (sCurrent == this) sCurrent = nullptr;
}

void DragDropRoot::DropReferences() {
    if (sCurrent == this) sCurrent = nullptr;
}

}  // namespace qv::widgets

/*
 * Drags an item or its clone, reports the start and the surface it ended on, and puts the dragged
 * object back at its saved position. `StartDragging` saves that position before anything moves; a
 * clone also receives it with both callbacks, because the release runs on the clone.
 * `MoveUnderFinger` serves the drag without a clone and relies on the pixel size of the root
 * above.
 */
#include "ui/dragdrop/ui_drag_drop_item_extend.h"

#include "engine/render/screen.h"
#include "engine/world/scene_object.h"
#include "widgets/event_camera.h"
#include "widgets/root.h"

namespace qv {

using engine::SceneObject;

void UIDragDropContainerExtend::Reset() {
    dropType = DragDropTargetType::None;
    reparentTarget = nullptr;
}

void UIDragDropItemExtend::InitAction(const StartCallback& start, const EndCallback& end) {
    StartDragEvent = start;
    DragEndEvent = end;
}

void UIDragDropItemExtend::ResetEvent() {
    StartDragEvent = {};
    DragEndEvent = {};
}

float UIDragDropItemExtend::PixelSizeAdjustment() {
    // Zero means that no root has supplied a size yet. The fallback of 1 is not stored, so a later
    // call searches again once the item stands under a root.
    if (mPixelSizeAdjustment != 0) return mPixelSizeAdjustment;
    const Ref<engine::Transform> parent = GetTransform() ? GetTransform()->Parent() : nullptr;
    const auto root = parent ? parent->Owner()->FindComponentInParents<widgets::Root>() : nullptr;
    if (root) mPixelSizeAdjustment = root->PixelSizeAdjustment();
    return mPixelSizeAdjustment != 0 ? mPixelSizeAdjustment : 1;
}

void UIDragDropItemExtend::OnDragStart() {
    const engine::Vector3 position = GetTransform()->LocalPosition();
    OldPosition = {position.x, position.y, 0};
    DragDropItem::OnDragStart();
}

void UIDragDropItemExtend::StartDragging() {
    if (!interactable || mDragging) return;
    // A held press begins the drag with no drag start of the pointer's, and the drop still comes back here.
    const engine::Vector3 position = GetTransform()->LocalPosition();
    OldPosition = {position.x, position.y, 0};
    if (!cloneOnDrag) {
        // The jump comes after `OldPosition` is saved and before the callback, which therefore
        // sees the item at its new place.
        if (NeedAdjustPos) MoveUnderFinger();
        StartDragEvent.InvokeIfSet(Owner());
        BeginDrag(DragTouch());
        return;
    }
    const Ref<widgets::EventTouch> touch = DragTouch();
    mPressed = false;
    const Ref<SceneObject> copy = CloneInPlace();
    // The script is given the original here, not the clone; the end callback gets the object that
    // was dragged.
    StartDragEvent.InvokeIfSet(Owner());
    const Ref<UIDragDropItemExtend> item = copy->FindOrAttachComponent<UIDragDropItemExtend>();
    item->StartDragEvent = StartDragEvent;
    item->DragEndEvent = DragEndEvent;
    item->OldPosition = OldPosition;
    HandOver(*item, touch);
}

void UIDragDropItemExtend::MoveUnderFinger() {
    const Ref<widgets::EventTouch> touch = DragTouch();
    if (!touch) return;
    const engine::Vector2 centre = engine::Vector2(engine::Screen::Size()) / 2.0f;
    // Measures from the screen's centre, then scales to interface units. On a 1920 by 1080 screen,
    // a touch at (1160, 640) with an adjustment of 2 gives (400, 200).
    engine::Vector2 position = (touch->position - centre) * PixelSizeAdjustment();
    // Less the offsets of the item and of everything above it, in their own units.
    for (Ref<engine::Transform> at = GetTransform(); at; at = at->Parent()) {
        position -= engine::Vector2(at->LocalPosition());
    }
    GetTransform()->LocalPosition({position, 0});
}

void UIDragDropItemExtend::OnDragDropRelease(const Ref<SceneObject>& surface) {
    // A surface that is inactive in the hierarchy counts as no target.
    if (!surface || !surface->ActiveInHierarchy()) {
        // Dropped on nothing: the drag still ends, and nobody is told.
        DragDropItem::OnDragDropRelease(surface);
        return;
    }
    DragDropItem::OnDragDropRelease(surface);
    // Restored before the callback, so a position the script sets there is not overwritten.
    GetTransform()->LocalPosition(OldPosition);
    DragEndEvent.InvokeIfSet(surface, Owner());
}

void UIDragDropItemExtend::OnDestroyed() {
    ResetEvent();
    // Destroyed in mid-drag, the item releases over no surface. The callbacks are cleared first,
    // so the script hears nothing.
    if (mDragging) DragDropItem::OnDragDropRelease(nullptr);
}

void UIDragDropItemExtend::DropReferences() {
    ResetEvent();
    brother = nullptr;
    DragDropItem::DropReferences();
}

}  // namespace qv

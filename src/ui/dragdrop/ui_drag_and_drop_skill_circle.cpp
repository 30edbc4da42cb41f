/*
 * Passes the four phases of a drag to callbacks and, flag by flag, to the base item. Start,
 * release and end run the base first and the callback second, while a move runs the callback
 * first.
 */
#include "ui/dragdrop/ui_drag_and_drop_skill_circle.h"

namespace qv {

void UIDragAndDropSkillCircle::InitEvent(const ItemCallback& start, const DragCallback& drag,
                                         const ReleaseCallback& release, const ItemCallback& end) {
    OnDragStarEntrust = start;
    OnDragEntrust = drag;
    OnDragReleaseEntrust = release;
    OnDragEndEntrust = end;
}

void UIDragAndDropSkillCircle::OnDragDropStart() {
    if (isBaseStart) DragDropItem::OnDragDropStart();
    OnDragStarEntrust.InvokeIfSet(this);
}

void UIDragAndDropSkillCircle::OnDragDropMove(const engine::Vector2& delta) {
    OnDragEntrust.InvokeIfSet(delta, this);
    if (isBaseDrag) DragDropItem::OnDragDropMove(delta);
}

void UIDragAndDropSkillCircle::OnDragDropRelease(const Ref<engine::SceneObject>& surface) {
    if (isBaseRelease) DragDropItem::OnDragDropRelease(surface);
    // A release over no surface can still reach the base, but this callback is skipped.
    if (surface) OnDragReleaseEntrust.InvokeIfSet(surface, this);
}

void UIDragAndDropSkillCircle::OnDragDropEnd() {
    if (isBaseEnd) DragDropItem::OnDragDropEnd();
    OnDragEndEntrust.InvokeIfSet(this);
}

void UIDragAndDropSkillCircle::DropReferences() {
    OnDragStarEntrust = nullptr;
    OnDragEntrust = nullptr;
    OnDragReleaseEntrust = nullptr;
    OnDragEndEntrust = nullptr;
    // Ends an unfinished drag through the base directly, whatever `isBaseEnd` says. The callbacks
    // are already cleared, so the script is not called.
    if (mDragging) DragDropItem::OnDragDropEnd();
    DragDropItem::DropReferences();
}

}  // namespace qv

/*
 * Drags an item cell, or a clone of it, and turns the drop into a coded message. `StartDragging`
 * either begins the drag on this cell or builds a clone, fills it with the cell's data and
 * callbacks and hands the touch over. The release then runs on whichever object was dragged, so
 * that object must carry everything the report needs. What is reported depends on the `Type` of
 * the dragged data and of the data on the surface.
 */
#include "ui/dragdrop/ui_drag_drop_collection.h"

#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "ui/dragdrop/ui_data.h"
#include "widgets/event_camera.h"
#include "widgets/widget_tools.h"

namespace qv {

using engine::SceneObject;
using widgets::EventCamera;

namespace {

constexpr std::string_view kIcon = "itemicon";

/// Shows only the icon of a dragged copy, under the pointer.
void ShowIconOnly(SceneObject& copy) {
    Ref<engine::Transform> icon;
    // Loops over a copy of the child list, so that switching children on and off cannot disturb
    // the iteration.
    for (const Ref<engine::Transform>& child :
         std::vector(copy.GetTransform()->Children().begin(), copy.GetTransform()->Children().end())) {
        const bool isIcon = child->Name() == kIcon;
        child->Owner()->SetActive(isIcon);
        if (isIcon && !icon) icon = child;
    }
    if (!icon) return;
    const Ref<engine::Camera> camera = widgets::WidgetTools::FindCameraForLayer(icon->Owner()->Layer());
    const Ref<widgets::EventTouch>& touch = EventCamera::currentTouch;
    if (camera && touch) {
        // The pointer has only x and y, so the icon's present screen depth is kept and the icon
        // stays at the same distance from the camera.
        const float depth = camera->WorldToScreenPoint(icon->Position()).z;
        icon->Position(camera->ScreenToWorldPoint({touch->position, depth}));
    }
    // With its collider off, the icon cannot be hit where it sits under the pointer.
    if (const auto collider = icon->Owner()->FindComponent<engine::BoxCollider>()) collider->Enabled(false);
}

}  // namespace

void UIDragDropCollection::InitAction(const EventCallback& sendEvent, const BatchPutCallback& batchPut) {
    SendEvent = sendEvent;
    ReqQiZhenCeEquipBatchPutMessage = batchPut;
}

void UIDragDropCollection::OnDragStart() {
    const engine::Vector3 position = GetTransform()->LocalPosition();
    // Saved before the base handles the start, so that a drag begun from there already has its way
    // back. The z is dropped and comes back as 0.
    OldPosition = {position.x, position.y, 0};
    DragDropItem::OnDragStart();
}

void UIDragDropCollection::StartDragging() {
    if (!interactable || mDragging) return;
    const Ref<UIData> data = Owner()->FindComponent<UIData>();
    if (!cloneOnDrag) {
        if (data && data->ItemId() > 0) Send(1);
        return BeginDrag(EventCamera::currentTouch);
    }

    const Ref<widgets::EventTouch> touch = DragTouch();
    mPressed = false;
    const Ref<SceneObject> copy = CloneInPlace();
    const Ref<UIData> copyData = copy->FindOrAttachComponent<UIData>();
    // Without data on the original, the clone keeps fresh data with item id 0, and no start is
    // sent.
    if (data) copyData->Copy(*data);
    if (copyData->ItemId() > 0) Send(1);
    if (copyData->Type == 3) ShowIconOnly(*copy);

    const Ref<UIDragDropCollection> item = copy->FindOrAttachComponent<UIDragDropCollection>();
    // The clone receives the release, so it needs the callbacks and the position to return to.
    item->SendEvent = SendEvent;
    item->ReqQiZhenCeEquipBatchPutMessage = ReqQiZhenCeEquipBatchPutMessage;
    item->OldPosition = OldPosition;
    HandOver(*item, touch);
}

void UIDragDropCollection::OnDragDropRelease(const Ref<SceneObject>& surface) {
    if (!surface) {
        // Dropped on nothing: nothing is reported, but the drag still ends.
        DragDropItem::OnDragDropRelease(surface);
        return;
    }
    DragDropItem::OnDragDropRelease(surface);
    Send(2);
    GetTransform()->LocalPosition(OldPosition);

    const Ref<UIData> target = surface->FindComponent<UIData>();
    const Ref<UIData> source = Owner()->FindComponent<UIData>();
    if (!target || !source) return;
    // Tested before the item id, so a batch is reported even when the source holds no single item.
    // A null list goes out with a count of 0.
    if (source->Type == 4 && (target->Type == 1 || target->Type == 2)) {
        const int count = source->list ? source->list->Count() : 0;
        ReqQiZhenCeEquipBatchPutMessage.InvokeIfSet(count, source->list);
        return;
    }
    if (source->ItemId() < 1) return;
    if ((source->Type == 0 || source->Type == 3) && target->Type == 1) {
        // Item 57 from a source of type 0, dropped on position 4, sends [0, 57, 4].
        Send(3, {Value(0), Value(source->ItemId()), Value(target->pos)});
    } else if (source->Type == 1) {
        if (target->Type == 1) {
            // A move within type 1 from position 2 to 5 sends [1, 2, 5]. On a target of another
            // type, the same source sends [2, 2].
            Send(3, {Value(1), Value(source->pos), Value(target->pos)});
        } else {
            Send(3, {Value(2), Value(source->pos)});
        }
    }
}

void UIDragDropCollection::Send(int code, std::initializer_list<Value> data) const {
    // The start and the drop carry no array at all.
    SendEvent.InvokeIfSet(code, data.size() == 0 ? nullptr : New<Array<Value>>(std::span(data.begin(), data.end())));
}

void UIDragDropCollection::DropReferences() {
    SendEvent = nullptr;
    ReqQiZhenCeEquipBatchPutMessage = nullptr;
    DragDropItem::DropReferences();
}

}  // namespace qv

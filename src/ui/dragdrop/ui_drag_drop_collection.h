#pragma once

#include "base/array.h"
#include "base/list.h"
#include "base/value.h"
#include "widgets/drag_drop_item.h"

namespace qv {

/// An item cell that is dragged as a copy onto another cell, and tells the script what was moved where:
/// `SendEvent`(1, null) as a drag with an item starts, (2, null) as it is dropped, and (3, [kind, ...]) for a move
/// between cells, the elements boxed ints.
class QV_SCRIPT UIDragDropCollection : public widgets::DragDropItem {
public:
    using EventCallback = Callback<void(int code, const Ref<Array<Value>>& data)>;
    using BatchPutCallback = Callback<void(int count, const Ref<List<int>>& items)>;

    UIDragDropCollection() = default;

    /// The local position at the start of the drag, to which the item goes back.
    engine::Vector3 OldPosition{};
    EventCallback SendEvent;
    BatchPutCallback ReqQiZhenCeEquipBatchPutMessage;

    void InitAction(const EventCallback& sendEvent, const BatchPutCallback& batchPut);
    void StartDragging() override;

protected:
    void OnDragStart() override;
    void OnDragDropRelease(const Ref<engine::SceneObject>& surface) override;
    void DropReferences() override;

private:
    void Send(int code, std::initializer_list<Value> data = {}) const;
};

}  // namespace qv

#pragma once

#include "base/list.h"
#include "base/value.h"
#include "engine/world/component.h"

namespace qv {

/// What an item cell holds, for the scripts and for dragging between cells.
class QV_SCRIPT UIData final : public engine::Component {
public:
    UIData() = default;

    int ID = 0;
    int Type = 0;
    QV_PROPERTY int ItemId() const { return _itemId; }
    QV_PROPERTY void ItemId(int id) { _itemId = id; }
    int pos = 0;
    Value Data;
    QV_PROPERTY int mIndex() const { return index; }
    QV_PROPERTY void mIndex(int value) { index = value; }
    Ref<List<int>> list;

    /// Takes the other's numbers and a copy of its list; `Data` stays.
    void Copy(UIData& other);

protected:
    void DropReferences() override {
        Data = {};
        list = nullptr;
    }

private:
    int _itemId = 0;
    int index = 0;
};

}  // namespace qv

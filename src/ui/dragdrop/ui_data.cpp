/*
 * Copies one cell's data into another, which gets its own list, empty if the source has none.
 */
#include "ui/dragdrop/ui_data.h"

namespace qv {

void UIData::Copy(UIData& other) {
    ID = other.ID;
    Type = other.Type;
    _itemId = other._itemId;
    pos = other.pos;
    index = other.index;
    list = New<List<int>>();
    if (other.list) {
        for (const int value : *other.list) list->Add(value);
    }
}

}  // namespace qv

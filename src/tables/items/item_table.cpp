#include "tables/items/item_table.h"

#include "tables/items/groups.h"

namespace qv {

Ref<List<int>> ItemTableManager::GetItemListByPickUpType(int picktype) const {
    return m_idListByType->GetOrDefault(picktype);
}

std::string ItemTableManager::GetItemName(int itemId) const {
    Ref<TABLE::ITEM> item;
    // The index may hold a null row that a script put there.
    return TryGetValue(itemId, item) && item ? item->name() : "";
}

void ItemTableManager::IndexRows(const List<Ref<Row>>& rows) {
    // New lists, since scripts may hold the old ones.
    m_idListByType->Clear();
    TableManager_Main::IndexRows(rows);
}

void ItemTableManager::IndexRow(const Ref<Row>& row) {
    TableManager_Main::IndexRow(row);
    AppendToGroup(*m_idListByType, row->PickUpType(), row->id());
}

}  // namespace qv

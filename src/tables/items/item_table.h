#pragma once

#include <string>

#include "tables/schema/items.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// Every kind of item, which the other item-side tables name by id.
class QV_SCRIPT ItemTableManager final : public TableManager_Main<TABLE::ITEMARRAY, TABLE::ITEM, ItemTableManager> {
public:
    /// The ids of each `PickUpType`, in the order of the last file that parsed, rows whose id was taken included.
    Ref<Dictionary<int, Ref<List<int>>>> m_idListByType = New<Dictionary<int, Ref<List<int>>>>();

    /// The index's own list; null for a type that no row has.
    Ref<List<int>> GetItemListByPickUpType(int picktype) const;
    /// Empty for an unknown item.
    std::string GetItemName(int itemId) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    void IndexRows(const List<Ref<Row>>& rows) override;
    // Rows of the file alone: one that a script enters with `AddTables` is in no pick-up list.
    void IndexRow(const Ref<Row>& row) override;
};

}  // namespace qv

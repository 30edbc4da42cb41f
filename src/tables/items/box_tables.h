#pragma once

#include "tables/schema/items.proto.h"
#include "tables/schema/monsters.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT BoxTableManager final : public TableManager_Main<TABLE::BOXARRAY, TABLE::BOX, BoxTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The lucky boxes.
class QV_SCRIPT XingYunBoxTableManager final
    : public TableManager_Main<TABLE::XINGYUNBOXARRAY, TABLE::XINGYUNBOX, XingYunBoxTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The items that a boss is shown to drop, in display groups.
class QV_SCRIPT MDropItemsShowTableManager final
    : public TableManager_Main<TABLE::MDROPITEMSSHOWARRAY, TABLE::MDROPITEMSSHOW, MDropItemsShowTableManager> {
public:
    /// What the last `GetDropItemID` found.
    Ref<List<int>> listID = New<List<int>>();

    /// `listID`, emptied and filled with the `itemId` of each row of the group in file order.
    Ref<List<int>> GetDropItemID(int groupId);
    /// The boss's row in the boss-drop table, which the scripts load; its `groupId` names the group to show.
    Ref<TABLE::BOSSDROPSHOW> GetBossDropShow(int bossId) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

#pragma once

#include "base/numbers.h"
#include "tables/schema/items.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT ItemLevelTableManager final
    : public TableManager_Main<TABLE::ITEMLEVELARRAY, TABLE::ITEMLEVEL, ItemLevelTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// What an item of a type and sub-type offers in the bag.
class QV_SCRIPT ItemOperateTableManager final
    : public TableManager_Main<TABLE::ITEMOPERATEARRAY, TABLE::ITEMOPERATE, ItemOperateTableManager> {
public:
    /// `itemType` × 100000 + `subType`, which stays apart from other keys only for sub-types below 100000.
    int GetKey(const Ref<TABLE::ITEMOPERATE>& table) const { return KeyFor(table->itemType(), table->subType()); }
    /// Null if there is none.
    static Ref<TABLE::ITEMOPERATE> GetItemOperate(int type, int subtype) {
        return Instance()->Item(KeyFor(type, subtype));
    }

private:
    static int KeyFor(int type, int subType) { return WrappingAdd(WrappingMultiply(type, 100'000), subType); }
    int KeyOf(const Row& row) const override { return KeyFor(row.itemType(), row.subType()); }
};

/// The trading house's menu.
class QV_SCRIPT JiaoYiHangTypeTableManager final
    : public TableManager_Main<TABLE::JIAOYIHANGTYPEARRAY, TABLE::JIAOYIHANGTYPE, JiaoYiHangTypeTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT MarketTableManager final
    : public TableManager_Main<TABLE::MARKETARRAY, TABLE::MARKET, MarketTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

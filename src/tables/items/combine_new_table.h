#pragma once

#include <cstdint>
#include <string_view>

#include "tables/schema/items.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The synthesis recipes.
class QV_SCRIPT CombineNewTableManager final
    : public TableManager_Main<TABLE::COMBINENEWARRAY, TABLE::COMBINENEW, CombineNewTableManager> {
public:
    /// The first recipe that makes the item.
    bool GetTableByItemId(int itemId, Out<Ref<TABLE::COMBINENEW>> tbl) const;
    /// A new list, which stays empty: no rule picks these recipes.
    Ref<List<Ref<TABLE::COMBINENEW>>> GetDiYuanCombineList(int sex, int Career, std::int64_t openday) const;
    /// A new list, which stays empty: no rule picks these recipes.
    Ref<List<Ref<TABLE::COMBINENEW>>> GetShenShiCombineList(int sex, int career, std::int64_t openDay,
                                                            int openServerDays, int CombineTimes) const;
    /// The pieces between the separators that are numbers, in order.
    Ref<List<int>> SplitStringToIntList(std::string_view str, char16_t split) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

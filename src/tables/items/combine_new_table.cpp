/*
 * Finds recipes by the item they make and splits number texts for callers. The two list queries
 * ignore their arguments, and the splitting is left to `NumbersBetween`.
 */
#include "tables/items/combine_new_table.h"

#include "tables/items/int_texts.h"

namespace qv {

bool CombineNewTableManager::GetTableByItemId(int itemId, Out<Ref<TABLE::COMBINENEW>> tbl) const {
    // The index is by recipe `id`, so the item has to be searched for. A miss writes null to
    // `tbl`, and the caller's former value is lost.
    tbl = FirstRowWhere([&](const Row& recipe) { return recipe.generateItem() == itemId; });
    return *tbl != nullptr;
}

Ref<List<Ref<TABLE::COMBINENEW>>> CombineNewTableManager::GetDiYuanCombineList(
    [[maybe_unused]] int sex, [[maybe_unused]] int Career, [[maybe_unused]] std::int64_t openday) const {
    // A list made for each call, never null, so a caller can loop over it without a check.
    return New<List<Ref<TABLE::COMBINENEW>>>();
}

Ref<List<Ref<TABLE::COMBINENEW>>> CombineNewTableManager::GetShenShiCombineList(
    [[maybe_unused]] int sex, [[maybe_unused]] int career, [[maybe_unused]] std::int64_t openDay,
    [[maybe_unused]] int openServerDays, [[maybe_unused]] int CombineTimes) const {
    return New<List<Ref<TABLE::COMBINENEW>>>();
}

Ref<List<int>> CombineNewTableManager::SplitStringToIntList(std::string_view str, char16_t split) const {
    return NumbersBetween(str, split);
}

}  // namespace qv

/*
 * Answers gem look-ups by scanning the current manager's rows through `Instance()`, and keeps the
 * first row of a load in a static.
 */
#include "tables/items/upgrade_tables.h"

namespace qv {

int GemTableManager::GetCount(int type) {
    return Instance()->RowsWhere([&](const Row& gem) { return gem.type() == type; })->Count();
}

Ref<TABLE::GEM> GemTableManager::GetNextStone(int type, int needLevel) {
    if (GetCount(1) < needLevel) return nullptr;
    return Instance()->FirstRowWhere([&](const Row& gem) { return gem.type() == type && gem.level() == needLevel; });
}

Ref<TABLE::GEM> GemTableManager::GetByItemId(int id) {
    return Instance()->FirstRowWhere([&](const Row& gem) { return gem.itemId() == id; });
}

void GemTableManager::IndexRows(const List<Ref<Row>>& rows) {
    // An empty file leaves the earlier row in place, so `Getfirst` goes on answering from it.
    if (!rows.IsEmpty()) tblGemFirst = rows[0];
    TableManager_Main::IndexRows(rows);
}

}  // namespace qv

/*
 * Finds the depository row for a donated item by taking the first match.
 */
#include "tables/activities/nation_tables.h"

namespace qv {

Ref<TABLE::NATIONALDEPOSITORY> NationalDepositoryTableManager::GetDataByItemId(int itemid) const {
    return FirstRowWhere([&](const Row& row) { return row.donateItem() == itemid; });
}

}  // namespace qv

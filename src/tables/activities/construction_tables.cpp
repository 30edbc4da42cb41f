/*
 * Finds official ranks by the first matching row; where several stars share a level, the look-up
 * by level alone leaves the choice to row order.
 */
#include "tables/activities/construction_tables.h"

namespace qv {

Ref<TABLE::GONGXUNOFFICIAL> GongXunOfficialTableManager::GetTableByLevelAndStar(int lv, int star) const {
    return FirstRowWhere([&](const Row& row) { return row.level() == lv && row.star() == star; });
}

Ref<TABLE::GONGXUNOFFICIAL> GongXunOfficialTableManager::GetTableByLevel(int lv) const {
    return FirstRowWhere([&](const Row& row) { return row.level() == lv; });
}

}  // namespace qv

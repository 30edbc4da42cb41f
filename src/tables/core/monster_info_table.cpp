/*
 * Finds a monster's row by id in the shared instance and picks one entry of its `model` list.
 */
#include "tables/core/monster_info_table.h"

#include "tables/int_lists.h"

namespace qv {

int MonsterInfoTableManager::GetModelID(int id, int index) {
    const Ref<Row> monster = Instance()->Item(id);
    return monster ? EntryOrZero(monster->model(), index) : 0;
}

}  // namespace qv

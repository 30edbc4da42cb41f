#pragma once

#include "tables/schema/monsters.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT MonsterInfoTableManager final
    : public TableManager_Main<TABLE::MONSTERINFOARRAY, TABLE::MONSTERINFO, MonsterInfoTableManager> {
public:
    /// Entry `index` of the monster's `model`; 0 for a monster, list or entry that is not there.
    static int GetModelID(int id, int index);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

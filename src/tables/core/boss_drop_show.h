#pragma once

#include "tables/schema/monsters.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// What a boss is shown to drop, by the boss's id.
class QV_SCRIPT BossDropShowTableManager final
    : public TableManager_Main<TABLE::BOSSDROPSHOWARRAY, TABLE::BOSSDROPSHOW, BossDropShowTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT CSMainBossInfo {
public:
    CSMainBossInfo() = delete;

    /// The boss's row if its range, ends included, holds the level; else null.
    static Ref<TABLE::BOSSDROPSHOW> GetBossDropShow(int BossID, int sealLevel);
};

}  // namespace qv

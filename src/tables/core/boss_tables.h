/*
 * Two boss tables that add only a key to what they inherit.
 */
#pragma once

#include "tables/schema/monsters.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT BossTableManager final : public TableManager_Main<TABLE::BOSSARRAY, TABLE::BOSS, BossTableManager> {
    // Keyed by `mid`, so look-ups here take that number, unlike the table below.
    int KeyOf(const Row& row) const override { return row.mid(); }
};

class QV_SCRIPT BountyBossTableManager final
    : public TableManager_Main<TABLE::BOUNTYBOSSARRAY, TABLE::BOUNTYBOSS, BountyBossTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

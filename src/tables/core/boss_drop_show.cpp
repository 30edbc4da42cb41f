/*
 * Finds a boss's drop row by scanning for the first with its id and a fitting level range.
 */
#include "tables/core/boss_drop_show.h"

namespace qv {

Ref<TABLE::BOSSDROPSHOW> CSMainBossInfo::GetBossDropShow(int BossID, int sealLevel) {
    return BossDropShowTableManager::Instance()->FirstRowWhere([&](const TABLE::BOSSDROPSHOW& row) {
        return row.id() == BossID && row.min() <= sealLevel && sealLevel <= row.max();
    });
}

}  // namespace qv

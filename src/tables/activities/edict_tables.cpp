/*
 * Scans the edict reward rows for a season's highest level, starting from 0 and passing over null
 * rows.
 */
#include "tables/activities/edict_tables.h"

#include <algorithm>

namespace qv {

int ZhaoShuRewardTableManager::GetSeasonMaxLevel(int openSeason) const {
    int highest = 0;
    for (const auto& entry : dic) {
        if (entry.Value && entry.Value->seasonid() == openSeason) highest = std::max(highest, entry.Value->level());
    }
    return highest;
}

}  // namespace qv

#include "tables/items/box_tables.h"

#include "tables/core/boss_drop_show.h"

namespace qv {

Ref<List<int>> MDropItemsShowTableManager::GetDropItemID(int groupId) {
    listID->Clear();
    for (const auto& entry : dic) {
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (entry.Value && entry.Value->groupId() == groupId) listID->Add(entry.Value->itemId());
    }
    return listID;
}

Ref<TABLE::BOSSDROPSHOW> MDropItemsShowTableManager::GetBossDropShow(int bossId) const {
    return BossDropShowTableManager::Instance()->Item(bossId);
}

}  // namespace qv

#include "tables/items/box_tables.h"

#include "tables/core/boss_drop_show.h"

namespace qv {

Ref<List<int>> MDropItemsShowTableManager::GetDropItemID(int groupId) {
    listID->Clear();
    for (const auto& entry : dic) {
        if (entry.Value->groupId() == groupId) listID->Add(entry.Value->itemId());
    }
    return listID;
}

Ref<TABLE::BOSSDROPSHOW> MDropItemsShowTableManager::GetBossDropShow(int bossId) const {
    return BossDropShowTableManager::Instance()->Item(bossId);
}

}  // namespace qv

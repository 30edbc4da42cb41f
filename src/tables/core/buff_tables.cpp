#include "tables/core/buff_tables.h"

namespace qv {

std::string BufferTableManager::GetBuffName(int id) const {
    const Ref<Row> buff = Item(id);
    return buff ? buff->name() : "";
}

Ref<TABLE::SPIRITLINK> SpiritLinkTableManager::GetTable(int stage, int subType) {
    Ref<TABLE::SPIRITLINK> looked;
    for (const auto& entry : Instance()->dic) {
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (!entry.Value) continue;
        looked = entry.Value;
        if (looked->stageLv() == stage && looked->equipType() == subType) break;
    }
    return looked;
}

int SpiritLinkTableManager::GetActivateEquipType(int subType) {
    const Ref<Row> link = Instance()->FirstRowWhere([&](const Row& row) { return row.equipType() == subType; });
    return link ? link->activateEquipType() : 0;
}

}  // namespace qv

#pragma once

#include "tables/schema/npcs.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

// The NPC tables but `NPCSAY` raise a file that they cannot read again, and never count it as loaded.

class QV_SCRIPT NpcTableManager final : public TableManager_Main<TABLE::NPCARRAY, TABLE::NPC, NpcTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

class QV_SCRIPT NpcInfoTableManager final
    : public TableManager_Main<TABLE::NPCINFOARRAY, TABLE::NPCINFO, NpcInfoTableManager> {
public:
    /// Entry `index` of the NPC's `models`; 0 for an NPC, list or entry that is not there.
    static int GetModelID(int id, int index);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

class QV_SCRIPT NpcOpenPanelTableManager final
    : public TableManager_Main<TABLE::NPCOPENPANELARRAY, TABLE::NPCOPENPANEL, NpcOpenPanelTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

class QV_SCRIPT NpcSayTableManager final
    : public TableManager_Main<TABLE::NPCSAYARRAY, TABLE::NPCSAY, NpcSayTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

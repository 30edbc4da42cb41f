#pragma once

#include <string>

#include "tables/schema/skills.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT BufferTableManager final
    : public TableManager_Main<TABLE::BUFFERARRAY, TABLE::BUFFER, BufferTableManager> {
public:
    /// The buff's `name`, not its `buff_name`; empty if there is no such buff.
    std::string GetBuffName(int id) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Summoned creatures by `id`, which is not their first column.
class QV_SCRIPT SummonTableManager final
    : public TableManager_Main<TABLE::SUMMONARRAY, TABLE::SUMMON, SummonTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT SummonHuanTableManager final
    : public TableManager_Main<TABLE::SUMMONHUANARRAY, TABLE::SUMMONHUAN, SummonHuanTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The spirit link, found by stage and kind of equipment.
class QV_SCRIPT SpiritLinkTableManager final
    : public TableManager_Main<TABLE::SPIRITLINKARRAY, TABLE::SPIRITLINK, SpiritLinkTableManager> {
public:
    /// The first row of that `stageLv` and `equipType`. With no such row it is the last row, as callers have always
    /// had it, and null only for an empty table.
    static Ref<TABLE::SPIRITLINK> GetTable(int stage, int subType);
    /// The `activateEquipType` of the first row of that `equipType`; 0 if there is none.
    static int GetActivateEquipType(int subType);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

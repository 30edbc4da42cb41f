#pragma once

#include "tables/schema/equipment.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// Equipment sets by `suitId`, and the first row of each set type.
class QV_SCRIPT EquipSuitTabManager final
    : public TableManager_Main<TABLE::EQUIPSUITARRAY, TABLE::EQUIPSUIT, EquipSuitTabManager> {
public:
    /// The first row of each `suitType` in the files' order, also one whose `suitId` was taken. Never emptied.
    Ref<Dictionary<int, Ref<TABLE::EQUIPSUIT>>> m_suitTypeDic = New<Dictionary<int, Ref<TABLE::EQUIPSUIT>>>();

private:
    int KeyOf(const Row& row) const override { return row.suitId(); }
    // Rows of the file alone: one that a script enters with `AddTables` opens no set type.
    void IndexRow(const Ref<Row>& row) override {
        TableManager_Main::IndexRow(row);
        m_suitTypeDic->TryAdd(row->suitType(), row);
    }
};

/// The gems. Its look-ups scan every row on each call.
class QV_SCRIPT GemTableManager final : public TableManager_Main<TABLE::GEMARRAY, TABLE::GEM, GemTableManager> {
public:
    /// The first row of the last file that had rows, whether or not its key was new; it outlives the manager.
    static inline Ref<TABLE::GEM> tblGemFirst;

    /// The `costNum` of `tblGemFirst`; 0 if there is none.
    static int Getfirst() { return tblGemFirst ? tblGemFirst->costNum() : 0; }
    /// How many rows have the type.
    static int GetCount(int type);
    /// How many gems of type 1 there are.
    QV_PROPERTY static int maxStoneLv() { return GetCount(1); }
    /// The first gem of the type and level; none if the level is above `maxStoneLv`, whatever the type.
    static Ref<TABLE::GEM> GetNextStone(int type, int needLevel);
    /// The first gem that is that item.
    static Ref<TABLE::GEM> GetByItemId(int id);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    void IndexRows(const List<Ref<Row>>& rows) override;
};

/// The star-up steps.
class QV_SCRIPT GshengXingTableManager final
    : public TableManager_Main<TABLE::GSHENGXINGARRAY, TABLE::GSHENGXING, GshengXingTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The inlay slots.
class QV_SCRIPT GxiangQianTableManager final
    : public TableManager_Main<TABLE::GXIANGQIANARRAY, TABLE::GXIANGQIAN, GxiangQianTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The inlay items.
class QV_SCRIPT GxiangQianItemTableManager final
    : public TableManager_Main<TABLE::GXIANGQIANITEMARRAY, TABLE::GXIANGQIANITEM, GxiangQianItemTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Soul attach.
class QV_SCRIPT FuHunTableManager final : public TableManager_Main<TABLE::FUHUNARRAY, TABLE::FUHUN, FuHunTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Awakening.
class QV_SCRIPT ShenZhuAwakeTableManager final
    : public TableManager_Main<TABLE::SHENZHUAWAKEARRAY, TABLE::SHENZHUAWAKE, ShenZhuAwakeTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

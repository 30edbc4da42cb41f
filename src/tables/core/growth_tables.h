#pragma once

#include "tables/schema/growth.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The soul tower, also by `type`.
class QV_SCRIPT HunPoTaTableManager final
    : public TableManager_Main<TABLE::HUNPOTAARRAY, TABLE::HUNPOTA, HunPoTaTableManager> {
public:
    /// The rows of each `type`, in file order. Made by the first `GetHuPoInfoByType` that finds rows, and kept.
    Ref<Dictionary<int, Ref<List<Ref<TABLE::HUNPOTA>>>>> hunPoTaDicType =
        New<Dictionary<int, Ref<List<Ref<TABLE::HUNPOTA>>>>>();
    /// The types of `hunPoTaDicType`, in the order met.
    Ref<List<int>> Types = New<List<int>>();

    /// The index's own list of that type, or null. A later load does not change it.
    Ref<List<Ref<TABLE::HUNPOTA>>> GetHuPoInfoByType(int type);
    /// 0 if there is no such row.
    int GetTypeById(int id) const {
        const Ref<Row> row = Item(id);
        return row ? row->type() : 0;
    }
    Ref<TABLE::HUNPOTA> GetTableById(int id) const { return Item(id); }

private:
    int KeyOf(const Row& row) const override { return row.Id(); }
};

/// The formations.
class QV_SCRIPT ZhenFaTableManager final
    : public TableManager_Main<TABLE::ZHENFAARRAY, TABLE::ZHENFA, ZhenFaTableManager> {
public:
    /// Each `type` of the files once, in the order met, also of rows whose `id` was taken.
    Ref<List<int>> zhenFaTypes = New<List<int>>();

    /// A new list, empty if no row has the type.
    Ref<List<Ref<TABLE::ZHENFA>>> GetZhenFaByType(int type) const {
        return RowsWhere([&](const Row& row) { return row.type() == type; });
    }

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    // Rows of the file alone: one that a script enters with `AddTables` adds no type.
    void IndexRow(const Ref<Row>& row) override {
        TableManager_Main::IndexRow(row);
        if (!zhenFaTypes->Contains(row->type())) zhenFaTypes->Add(row->type());
    }
};

/// Rows whose `id` is `level` | `type` << 16.
class QV_SCRIPT QiMenTableManager final : public TableManager_Main<TABLE::QIMENARRAY, TABLE::QIMEN, QiMenTableManager> {
public:
    bool GetEntityByLevelAndType(int level, int type, Out<Ref<TABLE::QIMEN>> dao) const {
        return TryGetValue(CompositeKey(level, type), dao);
    }
    QV_NATIVE Ref<TABLE::QIMEN> GetTable(int level, int type) const { return Item(CompositeKey(level, type)); }

private:
    // The level is not masked: one above 0xFFFF reaches into the type.
    static int CompositeKey(int level, int type) {
        return static_cast<int>(static_cast<unsigned>(level) | static_cast<unsigned>(type) << 16);
    }
    int KeyOf(const Row& row) const override { return row.id(); }
};

// Those that only index their rows.

class QV_SCRIPT XingMaiTableManager final
    : public TableManager_Main<TABLE::XINGMAIARRAY, TABLE::XINGMAI, XingMaiTableManager> {
    int KeyOf(const Row& row) const override { return row.level(); }
};

class QV_SCRIPT TianJiTableManager final
    : public TableManager_Main<TABLE::TIANJIARRAY, TABLE::TIANJI, TianJiTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT TianYuanTableManager final
    : public TableManager_Main<TABLE::TIANYUANARRAY, TABLE::TIANYUAN, TianYuanTableManager> {
    int KeyOf(const Row& row) const override { return row.level(); }
};

class QV_SCRIPT FengHaoTableManager final
    : public TableManager_Main<TABLE::FENGHAOARRAY, TABLE::FENGHAO, FengHaoTableManager> {
    int KeyOf(const Row& row) const override { return row.level(); }
};

class QV_SCRIPT ShengShouZhiHunTableManager final
    : public TableManager_Main<TABLE::SHENGSHOUZHIHUNARRAY, TABLE::SHENGSHOUZHIHUN, ShengShouZhiHunTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT DiYuanYaoTableManager final
    : public TableManager_Main<TABLE::DIYUANYAOARRAY, TABLE::DIYUANYAO, DiYuanYaoTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

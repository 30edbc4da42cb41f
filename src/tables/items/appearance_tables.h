#pragma once

#include "tables/schema/collections.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The fashion forge.
class QV_SCRIPT ShenLuTableManager final
    : public TableManager_Main<TABLE::SHENLUARRAY, TABLE::SHENLU, ShenLuTableManager> {
public:
    /// The ids of the `star` 1 recipes of each `type`, in the order of the last file, repeated ids too. Each load
    /// starts it afresh, also one whose file does not parse.
    Ref<Dictionary<int, Ref<List<int>>>> ShenLuDic = New<Dictionary<int, Ref<List<int>>>>();

    /// The ids of the recipes of the type that are shown (`GetShow` 1). Every sex gets the same.
    Ref<List<int>> GetUnlockedFashionId(int type, int sex) const;
    /// Whether a shown recipe of the type up to `myId` makes the wardrobe piece for the sex, its `wardrobeId` read at
    /// position `sex`. A recipe without an entry there makes none.
    bool HasUnlockedWard(int type, int sex, int wardId, int myId) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    void ForgetLastLoad() override { ShenLuDic->Clear(); }
    // Rows of the file alone: one that a script enters with `AddTables` is in no list.
    void IndexRow(const Ref<Row>& row) override;
};

class QV_SCRIPT WardrobeTableManager final
    : public TableManager_Main<TABLE::WARDROBEARRAY, TABLE::WARDROBE, WardrobeTableManager> {
public:
    /// The pieces of the type and sub-type for the sex (or `sex` 2), of the activation type unless that is 0.
    Ref<List<Ref<TABLE::WARDROBE>>> GetWardrobesByType(int type, int sex, int activationType, int subtype) const;
    /// The ids of the pieces of the type, activation type and sub-type for the sex (or `sex` 2); here 0 is an
    /// activation type like any other.
    Ref<List<int>> GetWardrobesIdsByType(int type, int sex, int actionType, int subtype) const;
    /// The piece's model at the position; 0 if there is none.
    int GetModelID(int id, int index) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The chronicle.
class QV_SCRIPT FengWuZhiTableManager final
    : public TableManager_Main<TABLE::FENGWUZHIARRAY, TABLE::FENGWUZHI, FengWuZhiTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

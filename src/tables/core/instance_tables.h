#pragma once

#include "containers/map.h"
#include "tables/schema/instances.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The idle-fight spots.
class QV_SCRIPT GuajiTableManager final : public TableManager_Main<TABLE::GUAJIARRAY, TABLE::GUAJI, GuajiTableManager> {
public:
    /// A new map from each `type` to the ids of its spots, in file order.
    Ref<Map<int, Ref<List<int>>>> GetGjDataByType() const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT InstanceTableManager final
    : public TableManager_Main<TABLE::INSTANCEARRAY, TABLE::INSTANCE, InstanceTableManager> {
public:
    /// The `recommendFightCap` of the floor's instance, 200001 + `floor`; 0 if there is none.
    int GetNextRecommendFightCap(int floor) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The quick instances, also by kind, map and boss.
class QV_SCRIPT GInstanceQuickTableManager final
    : public TableManager_Main<TABLE::GINSTANCEQUICKARRAY, TABLE::GINSTANCEQUICK, GInstanceQuickTableManager> {
public:
    // The `id` of the first row of each value in the files, also of a row whose `id` was taken; 0 counts as a value.
    // Loads only add, and a row that a script enters with `AddTables` is in none of them.

    Ref<Dictionary<int, int>> mIdByType = New<Dictionary<int, int>>();
    Ref<Dictionary<int, int>> mMapById = New<Dictionary<int, int>>();
    Ref<Dictionary<int, int>> mMonsterById = New<Dictionary<int, int>>();

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    void IndexRow(const Ref<Row>& row) override;
};

}  // namespace qv

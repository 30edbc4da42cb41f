#include "tables/core/instance_tables.h"

#include "base/numbers.h"

namespace qv {

Ref<Map<int, Ref<List<int>>>> GuajiTableManager::GetGjDataByType() const {
    auto byType = New<Map<int, Ref<List<int>>>>();
    for (const auto& entry : dic) {
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (!entry.Value) continue;
        const int type = entry.Value->type();
        if (!byType->ContainsKey(type)) byType->Add(type, New<List<int>>());
        byType->Item(type)->Add(entry.Value->id());
    }
    return byType;
}

int InstanceTableManager::GetNextRecommendFightCap(int floor) const {
    constexpr int kFirstFloor = 200001;
    const Ref<Row> instance = Item(WrappingAdd(floor, kFirstFloor));
    return instance ? instance->recommendFightCap() : 0;
}

void GInstanceQuickTableManager::IndexRow(const Ref<Row>& row) {
    TableManager_Main::IndexRow(row);
    mIdByType->TryAdd(row->type(), row->id());
    mMapById->TryAdd(row->mapId(), row->id());
    mMonsterById->TryAdd(row->bossID(), row->id());
}

}  // namespace qv

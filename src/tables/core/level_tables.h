#pragma once

#include "base/numbers.h"
#include "tables/schema/levels.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT LevelTableManager final : public TableManager_Main<TABLE::LEVELARRAY, TABLE::LEVEL, LevelTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT LandLevelTableManager final
    : public TableManager_Main<TABLE::LANDLEVELARRAY, TABLE::LANDLEVEL, LandLevelTableManager> {
    int KeyOf(const Row& row) const override { return row.landLevel(); }
};

class QV_SCRIPT AttributeTableManager final
    : public TableManager_Main<TABLE::ATTRIBUTEARRAY, TABLE::ATTRIBUTE, AttributeTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Talents by group, level and career, folded into one key.
class QV_SCRIPT TianFuTableManager final
    : public TableManager_Main<TABLE::TIANFUARRAY, TABLE::TIANFU, TianFuTableManager> {
public:
    /// `groupId` × 1000 + `level` × 10 + `career`, which wraps; parts out of range can meet another row's key.
    static int GetKey(int groupId, int level, int career) {
        return WrappingAdd(WrappingAdd(WrappingMultiply(groupId, 1000), WrappingMultiply(level, 10)), career);
    }
    /// Null if there is none.
    Ref<TABLE::TIANFU> GetTb(int groupId, int level, int career) const { return Item(GetKey(groupId, level, career)); }

private:
    int KeyOf(const Row& row) const override { return GetKey(row.groupId(), row.level(), row.career()); }
};

/// The events of the maps.
class QV_SCRIPT EventTableManager final : public TableManager_Main<TABLE::EVENTARRAY, TABLE::EVENT, EventTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

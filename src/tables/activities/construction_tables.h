#pragma once

#include "tables/schema/nations.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT ConstructionTableManager final
    : public TableManager_Main<TABLE::CONSTRUCTIONARRAY, TABLE::CONSTRUCTION, ConstructionTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT ConditionTableManager final
    : public TableManager_Main<TABLE::CONDITIONARRAY, TABLE::CONDITION, ConditionTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The official ranks earned by merit, by `ID`.
class QV_SCRIPT GongXunOfficialTableManager final
    : public TableManager_Main<TABLE::GONGXUNOFFICIALARRAY, TABLE::GONGXUNOFFICIAL, GongXunOfficialTableManager> {
public:
    /// The first rank of the level and star; null if there is none.
    Ref<TABLE::GONGXUNOFFICIAL> GetTableByLevelAndStar(int lv, int star) const;
    /// The first rank of the level, whatever its star; null if there is none.
    Ref<TABLE::GONGXUNOFFICIAL> GetTableByLevel(int lv) const;

private:
    int KeyOf(const Row& row) const override { return row.ID(); }
};

class QV_SCRIPT GguanZhiTableManager final
    : public TableManager_Main<TABLE::GGUANZHIARRAY, TABLE::GGUANZHI, GguanZhiTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The escorts, by `mid`.
class QV_SCRIPT YaBiaoTableManager final
    : public TableManager_Main<TABLE::YABIAOARRAY, TABLE::YABIAO, YaBiaoTableManager> {
    int KeyOf(const Row& row) const override { return row.mid(); }
};

}  // namespace qv

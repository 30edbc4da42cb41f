#pragma once

#include "tables/schema/tasks.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The edict tasks.
class QV_SCRIPT ZhaoShuTaskTableManager final
    : public TableManager_Main<TABLE::ZHAOSHUTASKARRAY, TABLE::ZHAOSHUTASK, ZhaoShuTaskTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The edict rewards of each season and level.
class QV_SCRIPT ZhaoShuRewardTableManager final
    : public TableManager_Main<TABLE::ZHAOSHUREWARDARRAY, TABLE::ZHAOSHUREWARD, ZhaoShuRewardTableManager> {
public:
    /// The highest `level` of the season's rows, and 0 if none is above 0.
    int GetSeasonMaxLevel(int openSeason) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT TianZiZhaoShuTableManager final
    : public TableManager_Main<TABLE::TIANZIZHAOSHUARRAY, TABLE::TIANZIZHAOSHU, TianZiZhaoShuTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT QinWangMiZhaoTableManager final
    : public TableManager_Main<TABLE::QINWANGMIZHAOARRAY, TABLE::QINWANGMIZHAO, QinWangMiZhaoTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

/// The rewards of the tower, by `floor`.
class QV_SCRIPT TowerRewardTableManager final
    : public TableManager_Main<TABLE::TOWERREWARDARRAY, TABLE::TOWERREWARD, TowerRewardTableManager> {
    int KeyOf(const Row& row) const override { return row.floor(); }
};

}  // namespace qv

#pragma once

#include "tables/schema/tasks.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The tasks. Scripts set `toNPC` of the rows they are given, and later look-ups see it.
class QV_SCRIPT TasksTableManager final : public TableManager_Main<TABLE::TASKSARRAY, TABLE::TASKS, TasksTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Goals by the `id` packed into their packed column.
class QV_SCRIPT TaskGoalTableManager final
    : public TableManager_Main<TABLE::TASKGOALARRAY, TABLE::TASKGOAL, TaskGoalTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT TaskRewardsTableManager final
    : public TableManager_Main<TABLE::TASKREWARDSARRAY, TABLE::TASKREWARDS, TaskRewardsTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

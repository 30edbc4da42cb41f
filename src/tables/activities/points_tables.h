/*
 * Indexes three tables by the `id` of their rows. Each class tells its base the key of a row, and
 * two of them also choose to raise on a bad table; everything else they do is inherited.
 */
#pragma once

#include "tables/schema/rewards.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// What points buy.
class QV_SCRIPT PointsTableManager final
    : public TableManager_Main<TABLE::POINTSARRAY, TABLE::POINTS, PointsTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

/// The prayers, by the `id` packed with their gold cost.
class QV_SCRIPT PrayTableManager final : public TableManager_Main<TABLE::PRAYARRAY, TABLE::PRAY, PrayTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

// Without an `OnBadTable` of its own, this table follows the base's choice.
class QV_SCRIPT Treasure2TableManager final
    : public TableManager_Main<TABLE::TREASURE2ARRAY, TABLE::TREASURE2, Treasure2TableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

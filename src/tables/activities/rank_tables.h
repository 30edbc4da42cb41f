#pragma once

#include <string>

#include "tables/schema/ranks.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT RankTableManager final : public TableManager_Main<TABLE::RANKARRAY, TABLE::RANK, RankTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

/// Rank awards by the `id` packed with their map type.
class QV_SCRIPT RankAwardsTableManager final
    : public TableManager_Main<TABLE::RANKAWARDSARRAY, TABLE::RANKAWARDS, RankAwardsTableManager> {
public:
    /// Every row of map type 15 in the file that loaded last, also one whose key was taken.
    Ref<List<Ref<TABLE::RANKAWARDS>>> _rankawardses = New<List<Ref<TABLE::RANKAWARDS>>>();

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    void IndexRows(const List<Ref<Row>>& rows) override;
    // Not `PostProcess`, which scripts may call: the list takes only the rows of a file.
    void IndexRow(const Ref<Row>& row) override;
};

class QV_SCRIPT HbRankAwardsTableManager final
    : public TableManager_Main<TABLE::HBRANKAWARDSARRAY, TABLE::HBRANKAWARDS, HbRankAwardsTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The tiers of ranked matches.
class QV_SCRIPT MobaRankTableManager final
    : public TableManager_Main<TABLE::MOBARANKARRAY, TABLE::MOBARANK, MobaRankTableManager> {
public:
    /// The `rankName` of the singleton's first tier of the rank and sub-rank; empty if there is none.
    std::string GetRankNameByRank(int rank, int secank) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT JunBeiDaSaiTableManager final
    : public TableManager_Main<TABLE::JUNBEIDASAIARRAY, TABLE::JUNBEIDASAI, JunBeiDaSaiTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The contest in orders, each of paragraphs.
class QV_SCRIPT JunBeiDaSaiNewTableManager final
    : public TableManager_Main<TABLE::JUNBEIDASAINEWARRAY, TABLE::JUNBEIDASAINEW, JunBeiDaSaiNewTableManager> {
public:
    /// The `order` of the first row of the paragraph; 1 if there is none.
    static int GetOrderIndex(int curParagrIndex);
    /// Whether the paragraph is the greatest of the order, or 0 for an order without rows. A paragraph 0 gives way to
    /// the next one, greater or not.
    static bool IsEndTask(int orderId, int stageIndex);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT Kuafusundry2TableManager final
    : public TableManager_Main<TABLE::KUAFUSUNDRY2ARRAY, TABLE::KUAFUSUNDRY2, Kuafusundry2TableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv

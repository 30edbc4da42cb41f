#include "tables/activities/rank_tables.h"

namespace qv {

void RankAwardsTableManager::IndexRows(const List<Ref<Row>>& rows) {
    _rankawardses->Clear();
    TableManager_Main::IndexRows(rows);
}

void RankAwardsTableManager::IndexRow(const Ref<Row>& row) {
    constexpr int kListedMapType = 15;
    TableManager_Main::IndexRow(row);
    if (row->mapType() == kListedMapType) _rankawardses->Add(row);
}

std::string MobaRankTableManager::GetRankNameByRank(int rank, int secank) const {
    // The tiers of the singleton, which the scripts load, whichever manager is asked.
    const Ref<Row> tier =
        Instance()->FirstRowWhere([&](const Row& row) { return row.rank() == rank && row.secRank() == secank; });
    return tier ? tier->rankName() : "";
}

int JunBeiDaSaiNewTableManager::GetOrderIndex(int curParagrIndex) {
    const Ref<Row> row =
        Instance()->FirstRowWhere([&](const Row& candidate) { return candidate.paragr() == curParagrIndex; });
    return row ? row->order() : 1;
}

bool JunBeiDaSaiNewTableManager::IsEndTask(int orderId, int stageIndex) {
    int last = 0;
    for (const auto& entry : Instance()->dic) {
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (!entry.Value) continue;
        const Row& row = *entry.Value;
        if (row.order() == orderId && (last == 0 || row.paragr() > last)) last = row.paragr();
    }
    return stageIndex == last;
}

}  // namespace qv

/*
 * Sets up and resets the search's arrays, and turns the parent links of its visits into a way from
 * start to end.
 */
#include "scene/paths/cell_search.h"

#include <algorithm>

namespace qv {

void CellSearch::Begin(const CellGrid& grid, Dot2 start) {
    if (mMarks.size() < grid.Records().size()) mMarks.resize(grid.Records().size(), kFresh);
    mVisits.clear();
    mOpen.Clear();
    // Alone in the open set, the start needs no rank.
    Open(start, 0, {});
}

void CellSearch::Unmark(const CellGrid& grid) {
    // Resets just the cells reached, so the work follows the search and not the size of the map.
    for (const Visit& visit : mVisits) mMarks[grid.SlotOf(visit.x, visit.y)] = kFresh;
}

std::span<const CSMisc::Dot2> CellSearch::TraceBack(Id end, std::size_t longest) {
    mWay.assign(1, mVisits[end].At());
    for (Id id = end; id != 0;) {
        // Tested before a cell is added, so a way of exactly `longest` cells still passes.
        if (mWay.size() == longest) return {};
        id = mVisits[id].parent;
        mWay.push_back(mVisits[id].At());
    }
    std::reverse(mWay.begin(), mWay.end());
    return mWay;
}

}  // namespace qv

/*
 * Measures two nodes by the gap between their cells, which `CellGap` turns into costs and
 * estimates. The gap drops its signs, so swapping the two nodes changes no result.
 */
#include "scene/paths/cs_a_star_util.h"

#include "scene/grid/node.h"

namespace qv {
namespace {

CellGap GapBetween(const Node& a, const Node& b) {
    const Ref<CSCell> from = a.cell();
    const Ref<CSCell> to = b.cell();
    return {to->x - from->x, to->y - from->y};
}

float CostByDistance(const CellGap& gap, int distance, float offTheLine) {
    if (!gap.IsOnLine()) return offTheLine;
    return gap.IsOnLineAt(distance) ? 0.4f : 0.8f;
}

}  // namespace

engine::Vector2 CSAStarUtil::Direction(const Node& cur, const Node& goal, Out<engine::Vector2> dir) {
    const CellGap gap = GapBetween(cur, goal);
    dir = engine::Vector2(gap.columns, gap.rows);
    return *dir;
}

bool CSAStarUtil::IsSpecifiedGoal(const Node& cur, const Node& goal, int distance) {
    return GapBetween(cur, goal).IsOnLineAt(distance);
}

float CSAStarUtil::HeuristicCloselyCost(const Node& cur, const Node& next, int /*stepX*/, int /*stepY*/) {
    return GapBetween(cur, next).StepCost();
}

// The nodes need not be neighbours: 1 column and 1 row apart costs 1.4, and any other gap costs 1,
// however wide.
float CSAStarUtil::HeuristicCloselyCost_FrontLine(const Node& cur, const Node& goal) {
    return HeuristicCloselyCost(cur, goal);
}

// Off the line the cost is 1, the highest of the three.
float CSAStarUtil::HeuristicCloselyCost_FrontLine_Distance(const Node& cur, const Node& goal, int distance) {
    return CostByDistance(GapBetween(cur, goal), distance, 1);
}

float CSAStarUtil::HeuristicEstimateCost(const Node& cur, const Node& goal) {
    return GapBetween(cur, goal).Estimate();
}

float CSAStarUtil::HeuristicEstimateCost_FrontLine(const Node& cur, const Node& goal) {
    return GapBetween(cur, goal).FrontLineEstimate();
}

// For `distance` 3, a gap of 3 by 3 gives 0.4, one of 5 by 0 gives 0.8, and one of 3 by 1 gives 3
// + 1 = 4. Off the line the sum is at least 1 + 2 = 3, so a cell in line is always rated lower.
float CSAStarUtil::HeuristicEstimateCost_FrontLine_Distance(const Node& cur, const Node& goal, int distance) {
    const CellGap gap = GapBetween(cur, goal);
    return CostByDistance(gap, distance, gap.Sum());
}

}  // namespace qv

/*
 * Lays paths over the map grid by coordinate arithmetic, without a search. FindPath joins two
 * given cells and yields either the whole way or an empty list. The rest steps outward from one
 * cell: GetDirectionCell finds the cell at a distance, getAssignNeighbour calls it once per step
 * to demand a free line, and FindObstructPath tries that for three directions in turn.
 */
#include "scene/paths/cs_direct_path.h"

#include <algorithm>

#include "base/numbers.h"
#include "scene/grid/cs_mesh.h"
#include "scene/paths/cs_a_star.h"
#include "scene/paths/qv_math.h"

namespace qv {
namespace {

const Ref<NodeList> gPath = New<NodeList>();

/// False at the first cell that is missing or blocked.
bool WalkDirectly(const CSCell& start, const CSCell& goal, NodeList& path) {
    const Ref<CSMesh> mesh = CSMesh::Instance();
    // Counted back from the goal: an axis stands still for as long as it has fewer cells to go than the other.
    for (int left = QVMath::Max(start, goal); left >= 0; --left) {
        // With start (0, 0) and goal (5, 2), `left` runs from 5 to 0 and gives (0, 0), (1, 0), (2,
        // 0), (3, 0), (4, 1), (5, 2). Both ends are included, so a blocked start fails the walk
        // too.
        const int x = goal.x + QVMath::SignX(start, goal) * std::min(left, QVMath::AbsX(start, goal));
        const int y = goal.y + QVMath::SignY(start, goal) * std::min(left, QVMath::AbsY(start, goal));
        Ref<Node> node = mesh->getNode(x, y);
        if (!IsPassable(node)) return false;
        path.Add(std::move(node));
    }
    return true;
}

}  // namespace

Ref<NodeList> CSDirectPath::FindPath(const Ref<Node>& start, const Ref<Node>& goal) {
    gPath->Clear();
    // The walk adds nodes as it goes, so a failed one leaves its first part behind, which has to
    // be cleared.
    if (CSAStar::AreEndsOfPath(start, goal) && !WalkDirectly(*start->cell(), *goal->cell(), *gPath)) gPath->Clear();
    return gPath;
}

void CSDirectPath::GetDirectionPath(int direction, const Ref<CSCell>& startCell, int step, NodeList& path) {
    const int stride = step == 2 ? 2 : 1;
    Ref<CSCell> cell = startCell;
    for (int range = stride; cell && !cell->IsHaveType(MapCellType::Resistance) && cell->node(); range += stride) {
        path.Add(cell->node());
        // Without a direction GetDirectionCell would give the start cell for every range, and the
        // loop would not end.
        if (!IsDirection(direction)) return;
        cell = GetDirectionCell(direction, startCell, range);
    }
}

Ref<CSCell> CSDirectPath::GetDirectionCell(int direction, const Ref<CSCell>& cell, int range) {
    if (!cell || !IsDirection(direction)) return cell;
    const CSMisc::Dot2 step = StepOf(direction);
    return CSMesh::Instance()->getCell(WrappingAdd(WrappingMultiply(step.x, range), cell->x),
                                       WrappingAdd(WrappingMultiply(step.y, range), cell->y));
}

Ref<CSCell> CSDirectPath::getAssignNeighbour(const Ref<CSCell>& cell, int direction, int step) {
    // Without a direction every step yields the cell itself, so one check is enough. A step of 0
    // or less skips the loop and gives null.
    const int steps = IsDirection(direction) ? step : std::min(step, 1);
    Ref<CSCell> reached;
    for (int taken = 0; taken < steps; ++taken) {
        reached = GetDirectionCell(direction, cell, taken + 1);
        if (!reached || !IsPassable(reached->node())) return nullptr;
    }
    return reached;
}

Ref<CSCell> CSDirectPath::FindObstructPath(const Ref<Node>& start, int direction, int step) {
    constexpr int kTries[8][3] = {{0, 7, 1}, {1, 0, 2}, {2, 1, 3}, {3, 4, 2},
                                  {4, 3, 5}, {5, 4, 6}, {6, 7, 5}, {7, 6, 0}};
    if (!start || !IsDirection(direction)) return nullptr;
    for (const int tried : kTries[direction]) {
        if (Ref<CSCell> cell = getAssignNeighbour(start->cell(), tried, step)) return cell;
    }
    return nullptr;
}

}  // namespace qv

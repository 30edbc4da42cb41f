/*
 * Turns pairs of cells into directions and directions into cells, for missiles, sweeps and
 * obstacle checks. Offsets between cells are reduced to a step of -1, 0 or 1 on each axis, which
 * DirectionOf looks up in the table of direction steps. The lookups that start from a direction go
 * the other way, through StepOf or the sweep table, and ask the mesh for the cell. FindLineCanWalk
 * uses both ways to straighten the start of a path.
 */
#include "scene/paths/utility_main_fight.h"

#include <algorithm>

#include "base/numbers.h"
#include "scene/grid/cs_mesh.h"
#include "scene/paths/cs_direct_path.h"
#include "scene/paths/qv_math.h"

namespace qv {
namespace {

using Dot2 = CSMisc::Dot2;

// By direction.
constexpr Dot2 kSweeps[8][4] = {
    {{-1, -1}, {0, -1}, {1, -1}, {1, 0}},   //
    {{0, -1}, {-1, -1}, {1, 0}, {1, 1}},    //
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}},      //
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}},      //
    {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}},     //
    {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}},   //
    {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}},  //
    {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}},
};

/// No two cells are farther apart.
constexpr int kLongestRange = 0xFFFF;

// Shared by all calls of GetValidCoordList, so a caller that needs the cells for longer has to
// copy them.
const Ref<List<Ref<CSCell>>> gSweptCells = New<List<Ref<CSCell>>>();

/// `CSDirection::None` for no step.
int DirectionOf(Dot2 step) {
    // A failed find gives the end of the table, whose index is the table's size. That equals
    // `None` only as long as this holds.
    static_assert(CSDirection::None == kDirectionSteps.size());
    return static_cast<int>(std::find(kDirectionSteps.begin(), kDirectionSteps.end(), step) - kDirectionSteps.begin());
}

}  // namespace

int UtilityMainFight::GetDirection(const CSCell& from, const CSCell& to) {
    // From (0, 0) to (5, 1) the signs are (1, 1), a diagonal, where GetObstacleDir gives (1, 0).
    const int direction = DirectionOf({QVMath::SignX(to, from), QVMath::SignY(to, from)});
    return IsDirection(direction) ? direction : CSDirection::Down;
}

int UtilityMainFight::GetObstacleDir(int fx, int fy, int tx, int ty) {
    const std::int64_t dx = std::int64_t{tx} - fx;
    const std::int64_t dy = std::int64_t{ty} - fy;
    // An axis counts only if its distance is at least the other's: (5, 2) becomes (1, 0), and (3,
    // 3) becomes (1, 1). The differences are taken in 64 bits so that cells far apart do not
    // overflow.
    return DirectionOf(
        {std::abs(dx) >= std::abs(dy) ? QVMath::Sign(dx) : 0, std::abs(dy) >= std::abs(dx) ? QVMath::Sign(dy) : 0});
}

Ref<CSCell> UtilityMainFight::GetTargetCoord(int direction, const Ref<CSCell>& cell) {
    if (!cell) return nullptr;
    if (!IsDirection(direction)) return CSMesh::Instance()->getCell(0, 0);
    const Dot2 step = StepOf(direction);
    // Each axis is clamped by itself: from (5, 20) with step (-1, -1) the missile lands on (0, 9),
    // off the exact diagonal.
    return CSMesh::Instance()->getCell(std::max(cell->x + step.x * TRAJECTORY_OFFSET_X, 0),
                                       std::max(cell->y + step.y * TRAJECTORY_OFFSET_Y, 0));
}

Ref<CSCell> UtilityMainFight::GetFrontLineCoord(int direction, const Ref<CSCell>& cell, int range) {
    if (!IsDirection(direction)) return nullptr;
    const Ref<CSCell> reached = CSDirectPath::GetDirectionCell(direction, cell, range);
    return reached && reached->x != 0 && reached->y != 0 ? reached : nullptr;
}

Ref<List<Ref<CSCell>>> UtilityMainFight::GetValidCoordList(int x, int y, int direction) {
    gSweptCells->Clear();
    if (!IsDirection(direction)) return gSweptCells;
    const Ref<CSMesh> mesh = CSMesh::Instance();
    for (const Dot2 offset : kSweeps[direction]) {
        // Cells outside the map are left out, so the list can hold fewer than four.
        if (Ref<CSCell> cell = mesh->getCell(WrappingAdd(x, offset.x), WrappingAdd(y, offset.y))) {
            gSweptCells->Add(std::move(cell));
        }
    }
    return gSweptCells;
}

bool UtilityMainFight::IsObstacleFrontLine(int direction, const CSCell& from, int range) {
    const Ref<CSMesh> mesh = CSMesh::Instance();
    const Dot2 step = StepOf(direction);
    // The count starts at 1, so the cell stood on is not tested. The cap keeps a huge range from
    // running on long after the map has ended.
    for (int steps = 1; steps <= std::min(range, kLongestRange); ++steps) {
        const CellRecord* record = mesh->Grid().RecordAt(from.x + step.x * steps, from.y + step.y * steps);
        if (record && record->blocked) return true;
    }
    return false;
}

bool UtilityMainFight::IsObstacleFrontLine(const CSCell& from, const CSCell& to, int range) {
    return IsObstacleFrontLine(GetObstacleDir(from.x, from.y, to.x, to.y), from, range);
}

void UtilityMainFight::FindLineCanWalk(const Ref<NodeList>& path) {
    if (!path || path->Count() <= 2) return;
    const Ref<CSCell> first = path[0]->cell();
    const Ref<CSCell> third = path[2]->cell();
    // Three nodes on one line have no bend to cut.
    if (!first || !third || QVMath::IsRun(first, path[1]->cell(), third)) return;
    // For (0, 0), (0, 1), (2, 1) the direction from first to third is (1, 1), so the second node
    // becomes (1, 1) if that cell is free. Otherwise the path stays as it is.
    if (const Ref<CSCell> towards = CSDirectPath::getAssignNeighbour(first, GetDirection(*first, *third), 1)) {
        path->Item(1, towards->node());
    }
}

}  // namespace qv

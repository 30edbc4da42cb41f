/*
 * Implements the grid geometry, speed and id packing that the path and fight code share. The
 * functions keep no state; FindCanWalkArea alone changes its argument, by appending to the path it
 * is given.
 */
#include "scene/paths/qv_math.h"

#include "base/numbers.h"
#include "scene/paths/cs_direct_path.h"

namespace qv {
namespace {

/// In pixels.
constexpr float kCellDiagonal = 57.68882f;

// The bounds may come in either order, so callers can name any two opposite corners.
bool IsBetween(int value, int a, int b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

}  // namespace

bool QVMath::IsRun(const Ref<CSCell>& a, const Ref<CSCell>& b, const Ref<CSCell>& c) {
    // Compares slopes by cross products, which needs no division: (0, 0), (1, 1), (3, 3) give 1 *
    // 3 == 1 * 3. The products are 64 bits wide so that they do not overflow. Two equal cells also
    // count as being on a line.
    return a && b && c && std::int64_t{b->y - a->y} * (c->x - a->x) == std::int64_t{b->x - a->x} * (c->y - a->y);
}

bool QVMath::IsDotInArea(CSMisc::Dot2 p, int x1, int y1, int x2, int y2) {
    return IsBetween(p.x, x1, x2) && IsBetween(p.y, y1, y2);
}

bool QVMath::IsDotInArea(const CSCell& p, int x1, int y1, int x2, int y2) {
    return IsDotInArea(CSMisc::Dot2(p.x, p.y), x1, y1, x2, y2);
}

float QVMath::GetAndAddSpeed(int direction, float stepTime) {
    if (!IsDirection(direction)) return 0;
    const CSMisc::Dot2 step = StepOf(direction);
    if (step.x == 0) return CSCell::CELL_HIGH / stepTime;
    if (step.y == 0) return CSCell::CELL_WIDTH / stepTime;
    return kCellDiagonal / stepTime;
}

void QVMath::FindCanWalkArea(NodeList& path, const Ref<CSCell>& cell) {
    for (int direction = CSDirection::Up; direction < CSDirection::Left_Up; ++direction) {
        // The first free neighbour wins; if none is free, the path stays as it was.
        if (const Ref<CSCell> neighbour = CSDirectPath::getAssignNeighbour(cell, direction, 1)) {
            path.Add(cell->node());
            path.Add(neighbour->node());
            path.Add(cell->node());
            return;
        }
    }
}

int QVMath::FindMoveRequesetReqIndex(const Ref<NodeList>& path, const Ref<CSCell>& cell) {
    if (!path || !cell) return -1;
    for (int index = 0; index < std::min(path->Count(), 2); ++index) {
        if (path[index] && path[index]->cell() == cell) return index;
    }
    return -1;
}

int QVMath::CalculateTerrainCellName(int mapId, int x, int y) {
    // Map 3 with cell (12, 34) gives 30000 + 1200 + 34 = 31234.
    return static_cast<int>(std::int64_t{mapId} * 10000 + std::int64_t{x} * 100 + y);
}

std::int64_t QVMath::MergeInt(int high, int low) {
    // MergeInt(2, -1) is 2 * 2^32 - 1, from which GetProPerty reads 1 and GetProPertyValue reads
    // -1.
    return WrappingAdd(SetBytes64(high), low);
}

}  // namespace qv

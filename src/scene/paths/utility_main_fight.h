#pragma once

#include "scene/grid/node.h"

namespace qv {

/// The geometry of fights: directions between cells, and what lies along them.
class QV_SCRIPT UtilityMainFight {
public:
    UtilityMainFight() = delete;

    // How many cells a missile flies.
    static constexpr int TRAJECTORY_OFFSET_X = 11;
    static constexpr int TRAJECTORY_OFFSET_Y = 11;

    /// By the signs alone, so a diagonal unless the two share a row or a column. Down for one and the same cell.
    static int GetDirection(const CSCell& from, const CSCell& to);
    /// A diagonal only for an exact one, else along the longer axis. `CSDirection.None` for one and the same cell.
    static int GetObstacleDir(int fx, int fy, int tx, int ty);

    /// Where a missile lands. It stops at the top and left edges and is null beyond the others; what is no direction
    /// gives cell (0, 0).
    static Ref<CSCell> GetTargetCoord(int direction, const Ref<CSCell>& cell);
    /// The cell `range` steps away; null outside the map, and also in its first row and column.
    static Ref<CSCell> GetFrontLineCoord(int direction, const Ref<CSCell>& cell, int range);
    /// The four cells that a sweep in the direction touches, in a list that the next call refills.
    static Ref<List<Ref<CSCell>>> GetValidCoordList(int x, int y, int direction);

    /// Whether one of the next `range` cells is an obstacle. The map's edge is none.
    static bool IsObstacleFrontLine(int direction, const CSCell& from, int range);
    static bool IsObstacleFrontLine(const CSCell& from, const CSCell& to, int range);

    /// Where a path bends at its second node, replaces that by the free cell that lies towards the third.
    static void FindLineCanWalk(const Ref<CSBetterList<Ref<Node>>>& path);
};

}  // namespace qv

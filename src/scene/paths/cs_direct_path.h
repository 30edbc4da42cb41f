#pragma once

#include "scene/grid/node.h"

namespace qv {

/// Ways that need no search, because they go straight.
class QV_SCRIPT CSDirectPath {
public:
    CSDirectPath() = delete;

    /// Along the longer axis until the goal lies on a diagonal, then along that. The list is shared and refilled by the
    /// next call; it is empty if a cell on the way is blocked, and for ends that `CSAStar` refuses.
    static Ref<CSBetterList<Ref<Node>>> FindPath(const Ref<Node>& start, const Ref<Node>& goal);

    /// Appends the nodes from the cell on, until the edge or a cell with `Resistance`; blocked areas do not stop it.
    /// With a `step` of 2 it looks at every second cell only; any other counts as 1.
    static void GetDirectionPath(int direction, const Ref<CSCell>& startCell, int step, CSBetterList<Ref<Node>>& path);

    /// The cell `range` steps away; null outside the map.
    static Ref<CSCell> GetDirectionCell(int direction, const Ref<CSCell>& cell, int range);
    /// The cell `step` steps away, if it and every cell before it is free.
    static Ref<CSCell> getAssignNeighbour(const Ref<CSCell>& cell, int direction, int step);
    /// `getAssignNeighbour` in the direction, or failing that in one of the two beside it.
    static Ref<CSCell> FindObstructPath(const Ref<Node>& start, int direction, int step);
};

}  // namespace qv

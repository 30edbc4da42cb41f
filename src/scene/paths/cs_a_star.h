#pragma once

#include "scene/grid/node.h"

namespace qv {

/// The searches on the current map.
///
/// Each gives the nodes from the start to the goal, both included, in one shared list that the next search refills. It
/// is empty if an end is missing or blocked, if both are one cell, and if there is no way of at most 1,000 nodes.
class QV_SCRIPT CSAStar {
public:
    CSAStar() = delete;

    /// The main player walks round NPCs, and round players outside protected cells (see `CSAStarUtil.isCanCrossScene`).
    static Ref<CSBetterList<Ref<Node>>> FindPath(const Ref<Node>& start, const Ref<Node>& goal, bool isMainPlayer);

    /// A way, as the main player walks, to a cell that lies `distance` cells from the goal in one row, column or
    /// diagonal, or else to the goal. The goal is the last node either way, however far from the one before.
    static Ref<CSBetterList<Ref<Node>>> SpecifiedDistancePath(const Ref<Node>& start, const Ref<Node>& goal,
                                                              int distance);
    /// The same, preferring cells that are in line with the goal all along.
    static Ref<CSBetterList<Ref<Node>>> FrontLinePath(const Ref<Node>& start, const Ref<Node>& goal, int distance);

    /// Whether both nodes are free and have cells, and those are not the same.
    QV_NATIVE static bool AreEndsOfPath(const Ref<Node>& start, const Ref<Node>& goal);
};

}  // namespace qv

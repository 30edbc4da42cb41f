#pragma once

#include "scene/grid/node.h"

namespace qv {

/// Where an avatar is and where it has been told to go.
struct WalkState {
    /// Something other than its own will moves it, so it gets no path.
    bool isControlled = false;
    bool isMoving = false;
    bool isMainPlayer = false;
    Ref<CSCell> oldCell;
    /// The cell that it is stepping into.
    Ref<CSCell> newCell;
    Ref<CSCell> target;
};

/// What paths need of an avatar's controller.
class QV_SCRIPT IPathWalker {
public:
    virtual ~IPathWalker() = default;

    QV_NATIVE virtual WalkState CurrentWalk() = 0;
};

/// The paths of controllers. Each starts on the cell that the avatar stands on, or the one it is stepping into, and
/// comes in a shared list that the next call empties. It is empty for an avatar that is controlled.
class QV_SCRIPT CSPaths {
public:
    CSPaths() = delete;

    /// To the controller's target. All but the main player take the direct path if that is free.
    static Ref<CSBetterList<Ref<Node>>> getPath(const Ref<IPathWalker>& controller);
    /// Straight on; see `CSDirectPath.GetDirectionPath`.
    static Ref<CSBetterList<Ref<Node>>> getPath(const Ref<IPathWalker>& controller, int direction, int step);
    /// See `CSAStar.FrontLinePath`.
    static Ref<CSBetterList<Ref<Node>>> getForntLinePath(const Ref<IPathWalker>& controller, int distance);
    /// See `CSAStar.SpecifiedDistancePath`.
    static Ref<CSBetterList<Ref<Node>>> getSpecifiedDistancePath(const Ref<IPathWalker>& controller, int distance);
};

}  // namespace qv

/*
 * Answers path queries for a controller by taking one snapshot of its walk state and passing the
 * start and target nodes to a search. Every query first goes through BeginQuery, which empties the
 * previous result, and then returns gLastPath. That variable is pointed at whichever list the
 * search returned, so a query that runs no search returns an empty list, not null.
 */
#include "scene/paths/cs_paths.h"

#include "scene/paths/cs_a_star.h"
#include "scene/paths/cs_direct_path.h"

namespace qv {
namespace {

/// The list of whichever search ran last.
Ref<NodeList> gLastPath = New<NodeList>();

/// Empties the last path. Without a controller there are no cells.
WalkState BeginQuery(const Ref<IPathWalker>& controller) {
    gLastPath->Clear();
    return controller ? controller->CurrentWalk() : WalkState{};
}

// While moving, the avatar will end up in the new cell, so a path from the old one would lead it
// back.
const Ref<CSCell>& StartOf(const WalkState& walk) {
    return walk.isMoving ? walk.newCell : walk.oldCell;
}

template <class Search>
Ref<NodeList> SearchToTarget(const WalkState& walk, const Search& search) {
    // An avatar whose old cell is already the target gets no search, even while it is moving.
    if (!walk.isControlled && walk.oldCell && walk.newCell && walk.target && !walk.oldCell->Equal(walk.target)) {
        gLastPath = search(StartOf(walk)->node(), walk.target->node());
    }
    return gLastPath;
}

}  // namespace

Ref<NodeList> CSPaths::getPath(const Ref<IPathWalker>& controller) {
    const WalkState walk = BeginQuery(controller);
    return SearchToTarget(walk, [&](const Ref<Node>& start, const Ref<Node>& goal) {
        if (!walk.isMainPlayer) {
            // An empty direct path means that the straight way is blocked or refused, so the full
            // search below takes over.
            if (Ref<NodeList> direct = CSDirectPath::FindPath(start, goal); direct->Count() > 0) return direct;
        }
        return CSAStar::FindPath(start, goal, walk.isMainPlayer);
    });
}

Ref<NodeList> CSPaths::getPath(const Ref<IPathWalker>& controller, int direction, int step) {
    const WalkState walk = BeginQuery(controller);
    // This appends to the list that BeginQuery has just emptied. A null controller gives a null
    // start cell, which adds nothing.
    if (!walk.isControlled) CSDirectPath::GetDirectionPath(direction, StartOf(walk), step, *gLastPath);
    return gLastPath;
}

Ref<NodeList> CSPaths::getForntLinePath(const Ref<IPathWalker>& controller, int distance) {
    return SearchToTarget(BeginQuery(controller), [&](const Ref<Node>& start, const Ref<Node>& goal) {
        return CSAStar::FrontLinePath(start, goal, distance);
    });
}

Ref<NodeList> CSPaths::getSpecifiedDistancePath(const Ref<IPathWalker>& controller, int distance) {
    return SearchToTarget(BeginQuery(controller), [&](const Ref<Node>& start, const Ref<Node>& goal) {
        return CSAStar::SpecifiedDistancePath(start, goal, distance);
    });
}

}  // namespace qv

/*
 * Turns two nodes into a list of nodes by running one shared cell search under a rule. The rule
 * says where the search may end, which cells it avoids and how cells are ranked, and the public
 * searches differ in the rule they pick. `Search` checks the ends, searches on coordinates and
 * then fetches a node for each further cell of the way. The search's arrays and the list are
 * shared, so two searches must not overlap.
 */
#include "scene/paths/cs_a_star.h"

#include "scene/grid/node_extend.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/paths/cell_search.h"

namespace qv {
namespace {

using Dot2 = CSMisc::Dot2;

constexpr int kLongestPath = 1000;

CellSearch gSearch;
const Ref<NodeList> gPath = New<NodeList>();

Dot2 PlaceOf(const Node& node) {
    const Ref<CSCell> cell = node.cell();
    return {cell->x, cell->y};
}

/// What the rules of all searches share.
struct Goal {
    CellGap GapFrom(Dot2 at) const { return {place.x - at.x, place.y - at.y}; }

    // The goal's own cell is exempt, so a way can still lead to an avatar standing there.
    bool Avoids(Dot2 at, const CellRecord& record) const {
        if (!avoidsAvatars || at == place) return false;
        const bool playersBlock = !CSAStarUtil::isCanCrossScene && !record.Has(MapCellType::Protect);
        return NodeExtend::IsHaveAvatarAt(at.x, at.y, EAvatarType::NPC) ||
               (playersBlock && NodeExtend::IsHaveAvatarAt(at.x, at.y, EAvatarType::Player));
    }

    Dot2 place;
    bool avoidsAvatars;
};

struct ToGoal : Goal {
    bool IsEnd(Dot2 at) const { return at == place; }

    // Ranking by the estimate alone ignores the length of the way so far, so the search prefers
    // whatever seems nearest to the goal.
    CellCosts CostsAt(Dot2 at, float total) const {
        const float estimate = GapFrom(at).Estimate();
        return {total, byEstimateAlone ? estimate : total + estimate};
    }

    bool byEstimateAlone;
};

template <float (CellGap::*kEstimate)() const>
struct ToLine : Goal {
    /// Taken off both costs of a cell that will do, which puts it at the head of the open set.
    static constexpr float kBonus = 100;

    bool IsEnd(Dot2 at) const { return at == place || GapFrom(at).IsOnLineAt(distance); }

    // With `distance` 3, a cell 3 columns and 0 rows from the goal, reached at cost 5, gets the
    // total 5 - 100 = -95. Under `Estimate` its rank is -95 + (3 - 100) = -192, ahead of the cells
    // without the bonus, whose ranks are not negative.
    CellCosts CostsAt(Dot2 at, float total) const {
        const CellGap gap = GapFrom(at);
        const float bonus = gap.IsOnLineAt(distance) ? kBonus : 0;
        return {total - bonus, (total - bonus) + ((gap.*kEstimate)() - bonus)};
    }

    int distance;
};

template <class Rule, class Option>
Ref<NodeList> Search(Ref<Node> start, Ref<Node> goal, bool avoidsAvatars, Option option) {
    // The ends are copies, because they may come from this very list.
    gPath->Clear();
    if (!CSAStar::AreEndsOfPath(start, goal)) return gPath;
    const Ref<CSMesh> mesh = CSMesh::Instance();
    const Dot2 from = PlaceOf(*start);
    if (!mesh->Grid().Contains(from.x, from.y)) return gPath;

    const Rule rule{{PlaceOf(*goal), avoidsAvatars}, option};
    const std::span<const Dot2> way = gSearch.Find(mesh->Grid(), from, rule, kLongestPath);
    if (way.empty()) return gPath;
    const bool jumpsToGoal = way.back() != rule.place;
    // The goal still has to be added, and would be node 1,001.
    if (jumpsToGoal && way.size() == kLongestPath) return gPath;

    gPath->Add(std::move(start));
    // If the start is already in line, the way is that one cell, and the list becomes the start
    // and the goal.
    for (const Dot2 at : way.subspan(1)) gPath->Add(mesh->getNode(at.x, at.y));
    if (jumpsToGoal) gPath->Add(std::move(goal));
    return gPath;
}

}  // namespace

Ref<NodeList> CSAStar::FindPath(const Ref<Node>& start, const Ref<Node>& goal, bool isMainPlayer) {
    // On maps of a type other than 0, cells are ranked by the estimate alone.
    return Search<ToGoal>(start, goal, isMainPlayer, CSTerrainData::MapType != 0);
}

Ref<NodeList> CSAStar::SpecifiedDistancePath(const Ref<Node>& start, const Ref<Node>& goal, int distance) {
    return Search<ToLine<&CellGap::Estimate>>(start, goal, true, distance);
}

Ref<NodeList> CSAStar::FrontLinePath(const Ref<Node>& start, const Ref<Node>& goal, int distance) {
    return Search<ToLine<&CellGap::FrontLineEstimate>>(start, goal, true, distance);
}

bool CSAStar::AreEndsOfPath(const Ref<Node>& start, const Ref<Node>& goal) {
    return IsPassable(start) && IsPassable(goal) && start->cell() && goal->cell() && start->Coord() != goal->Coord();
}

}  // namespace qv

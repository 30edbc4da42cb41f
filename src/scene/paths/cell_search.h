#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "base/scope_exit.h"
#include "scene/grid/cs_mesh.h"
#include "scene/paths/astar_open_node.h"
#include "scene/paths/cs_a_star_util.h"

namespace qv {

/// What a cell costs when it is reached.
struct CellCosts {
    /// Of the way from the start.
    float total;
    /// What orders the open set.
    float rank;
};

/// A* over the grid's records. It touches no cell or node object, and once its arrays have grown it allocates nothing.
///
/// A diagonal step may cut the corner of an obstacle, and a cell that has been expanded is never opened again.
class CellSearch {
public:
    using Dot2 = CSMisc::Dot2;

    /// The cells from `start`, which is on the map, to the first one expanded that the rule accepts as the end. Empty
    /// if there is none, or the way has more than `longest` cells. Good until the next search. The rule supplies:
    /// - `bool IsEnd(Dot2)`;
    /// - `bool Avoids(Dot2, const CellRecord&)`, for a cell that is no obstacle;
    /// - `CellCosts CostsAt(Dot2, float total)`, given the plain cost of the way there.
    template <class Rule>
    std::span<const Dot2> Find(const CellGrid& grid, Dot2 start, const Rule& rule, std::size_t longest) {
        Begin(grid, start);
        const ScopeExit unmark([&] { Unmark(grid); });
        while (!mOpen.IsEmpty()) {
            const Id id = mOpen.Pop();
            if (rule.IsEnd(mVisits[id].At())) return TraceBack(id, longest);
            Expand(grid, id, rule);
        }
        return {};
    }

private:
    using Id = AstarOpenNode::Id;

    /// A cell that this search has reached. Visits have the open set's numbers; the start is the first.
    struct Visit {
        Dot2 At() const { return {x, y}; }

        std::int16_t x;
        std::int16_t y;
        float total;
        Id parent;
    };

    // A cell's mark is one of these, or while it is open its visit's number.
    static constexpr Id kFresh = std::numeric_limits<Id>::max();
    static constexpr Id kClosed = kFresh - 1;

    void Begin(const CellGrid& grid, Dot2 start);
    void Unmark(const CellGrid& grid);
    std::span<const Dot2> TraceBack(Id end, std::size_t longest);

    Id Open(Dot2 at, Id parent, CellCosts costs) {
        mOpen.Push(costs.rank);
        mVisits.push_back({static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y), costs.total, parent});
        return static_cast<Id>(mVisits.size() - 1);
    }

    template <class Rule>
    void Expand(const CellGrid& grid, Id id, const Rule& rule) {
        const Visit from = mVisits[id];
        const CellRecord* records = grid.Records().data();
        mMarks[grid.SlotOf(from.x, from.y)] = kClosed;

#pragma GCC unroll 8  // Each step's offsets and cost become constants.
        for (const Dot2 step : kNeighbourSteps) {
            const Dot2 at{from.x + step.x, from.y + step.y};
            if (!grid.Contains(at.x, at.y)) continue;
            const int slot = grid.SlotOf(at.x, at.y);
            Id& mark = mMarks[slot];
            if (mark == kClosed || records[slot].blocked) continue;

            const CellCosts costs = rule.CostsAt(at, from.total + CellGap(step.x, step.y).StepCost());
            if (mark == kFresh) {
                if (!rule.Avoids(at, records[slot])) mark = Open(at, id, costs);
            } else if (Visit& known = mVisits[mark]; costs.total < known.total) {
                known.total = costs.total;
                known.parent = id;
                mOpen.ChangeCost(mark, costs.rank);
            }
        }
    }

    std::vector<Id> mMarks;  // For each slot of the grid; all fresh between searches.
    std::vector<Visit> mVisits;
    AstarOpenNode mOpen;
    std::vector<Dot2> mWay;
};

}  // namespace qv

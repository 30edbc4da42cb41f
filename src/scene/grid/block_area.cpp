/*
 * Turns the numbers between the underscores of an area's text into cells, in two ways that share
 * one pair parser. The list reading passes over pairs that fail to parse, while the door reading
 * gives up at the first such point. A door's cells come from two edge walkers that keep their own
 * position and are stepped in turn into one list.
 */
#include "scene/grid/block_area.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/numbers.h"
#include "base/text.h"
#include "engine/maths/vector.h"

namespace qv {
namespace {

using Dot2 = CSMisc::Dot2;

constexpr int kLongestDoorEdge = 100;
constexpr std::size_t kDoorPoints = 4;

class DoorEdge {
public:
    DoorEdge(Dot2 from, Dot2 to) : mPoint(from.x, from.y), mEnd(to.x, to.y) {
        if (HasEnded()) return;
        const engine::Vector2 way = mEnd - mPoint;
        // The larger component, not the longer one; unless that would turn the step round.
        const float larger = std::max(way.x, way.y);
        // Neither component of `way` is zero here, so the divisor is above zero and the step keeps
        // its direction. Towards (6, 3) a step is (1, 0.5), towards (-6, -3) it is (-1, -0.5), and
        // towards (-6, 3) the divisor is 3 and the step (-2, 1).
        mStep = way / (larger > 0 ? larger : -std::min(way.x, way.y));
    }

    bool HasEnded() const { return mPoint.x == mEnd.x || mPoint.y == mEnd.y; }

    Dot2 Advance() {
        mPoint += mStep;
        return {Truncate(mPoint.x), Truncate(mPoint.y)};
    }

private:
    engine::Vector2 mPoint;
    engine::Vector2 mEnd;
    engine::Vector2 mStep{0};
};

/// The numbers of that pair of parts, if they are numbers.
std::optional<Dot2> PairAt(const std::vector<std::string_view>& parts, std::size_t pair) {
    const auto x = TryParse<int>(parts[2 * pair]);
    const auto y = TryParse<int>(parts[2 * pair + 1]);
    if (!x || !y) return std::nullopt;
    return Dot2(*x, *y);
}

}  // namespace

std::vector<Dot2> ListedCells(std::string_view coord) {
    const auto parts = Split(coord, '_');
    std::vector<Dot2> cells;
    for (std::size_t pair = 0; 2 * pair + 1 < parts.size(); ++pair) {
        if (const auto cell = PairAt(parts, pair)) cells.push_back(*cell);
    }
    return cells;
}

std::vector<Dot2> DoorCells(std::string_view coord) {
    const auto parts = Split(coord, '_');
    if (parts.size() < 2 * kDoorPoints) return {};
    std::array<Dot2, kDoorPoints> points;
    for (std::size_t i = 0; i < kDoorPoints; ++i) {
        const auto point = PairAt(parts, i);
        // Leaving a point out would make a door of the others.
        if (!point) return {};
        points[i] = *point;
    }

    std::vector<Dot2> cells{points[0]};
    // "0_0_2_2_3_2_1_0" walks (0, 0) to (2, 2) and (1, 0) to (3, 2), which gives (0, 0), (1, 1),
    // (2, 1), (2, 2), (3, 2).
    DoorEdge edges[] = {{points[0], points[1]}, {points[3], points[2]}};
    for (int turn = 0; turn < kLongestDoorEdge; ++turn) {
        for (DoorEdge& edge : edges) {
            if (edge.HasEnded()) continue;
            const Dot2 cell = edge.Advance();
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
        }
    }
    return cells;
}

}  // namespace qv

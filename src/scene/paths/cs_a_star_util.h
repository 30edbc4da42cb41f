#pragma once

#include <cstdlib>

#include "base/script.h"
#include "engine/maths/vector.h"

namespace qv {

class Node;

/// How far apart two cells are, in columns and in rows, and what the searches make of that.
///
/// The server checks walks against the same sums, so the values stay as they are, in single precision, even though
/// `Estimate` is too high for the paths found to be the shortest.
struct CellGap {
    static constexpr float kDiagonalCost = 1.4f;

    CellGap(int dx, int dy) : columns(std::abs(dx)), rows(std::abs(dy)) {}

    bool IsDiagonalStep() const { return columns == 1 && rows == 1; }
    /// In one row, column or diagonal.
    bool IsOnLine() const { return columns == 0 || rows == 0 || columns == rows; }
    bool IsOnLineAt(int distance) const { return IsOnLine() && distance == (columns != 0 ? columns : rows); }

    float StepCost() const { return IsDiagonalStep() ? kDiagonalCost : 1; }
    float Sum() const { return static_cast<float>(columns + rows); }
    float Estimate() const { return IsDiagonalStep() ? kDiagonalCost : Sum(); }
    float FrontLineEstimate() const { return IsOnLine() ? 0.6f : Sum(); }

    int columns;
    int rows;
};

/// The searches' switch, and their measures for any two nodes. A node without a cell raises the null-reference error.
class QV_SCRIPT CSAStarUtil {
public:
    CSAStarUtil() = delete;

    /// Lets the main player walk through other players.
    static inline bool isCanCrossScene = false;

    /// The columns and rows between the two, neither negative; also written to `dir`.
    static engine::Vector2 Direction(const Node& cur, const Node& goal, Out<engine::Vector2> dir);
    /// Whether `cur` is `distance` cells from `goal` in one row, column or diagonal.
    static bool IsSpecifiedGoal(const Node& cur, const Node& goal, int distance);

    // The cost of a step.
    static float HeuristicCloselyCost(const Node& cur, const Node& next, int stepX = 0, int stepY = 0);
    static float HeuristicCloselyCost_FrontLine(const Node& cur, const Node& goal);
    static float HeuristicCloselyCost_FrontLine_Distance(const Node& cur, const Node& goal, int distance);

    // The estimate of the way that is left.
    static float HeuristicEstimateCost(const Node& cur, const Node& goal);
    static float HeuristicEstimateCost_FrontLine(const Node& cur, const Node& goal);
    static float HeuristicEstimateCost_FrontLine_Distance(const Node& cur, const Node& goal, int distance);
};

}  // namespace qv

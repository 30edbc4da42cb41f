#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/cs_misc.h"
#include "scene/grid/node.h"

namespace qv {

/// Arithmetic on cells, and on ids that pack two numbers.
class QV_SCRIPT QVMath {
public:
    QVMath() = delete;

    static int AbsX(const CSCell& a, const CSCell& b) { return std::abs(a.x - b.x); }
    static int AbsY(const CSCell& a, const CSCell& b) { return std::abs(a.y - b.y); }
    /// The sign of `a.x - b.x`.
    static int SignX(const CSCell& a, const CSCell& b) { return Sign(a.x - b.x); }
    static int SignY(const CSCell& a, const CSCell& b) { return Sign(a.y - b.y); }
    /// How many steps apart they are.
    static int Max(const CSCell& a, const CSCell& b) { return std::max(AbsX(a, b), AbsY(a, b)); }
    QV_NATIVE static constexpr int Sign(std::int64_t value) { return (value > 0) - (value < 0); }

    /// Whether both exist and are more than a step apart.
    static bool IsRun(const Ref<CSCell>& a, const Ref<CSCell>& b) { return a && b && Max(*a, *b) > 1; }
    /// Whether all three exist and lie on one line.
    static bool IsRun(const Ref<CSCell>& a, const Ref<CSCell>& b, const Ref<CSCell>& c);

    /// Whether the point lies in the rectangle with these two corners, or on its edge.
    static bool IsDotInArea(CSMisc::Dot2 p, int x1, int y1, int x2, int y2);
    static bool IsDotInArea(const CSCell& p, int x1, int y1, int x2, int y2);

    /// The pixels a second that cross one cell in `stepTime`; 0 for what is no direction.
    static float GetAndAddSpeed(int direction, float stepTime);

    /// Appends a step from the cell to its first free neighbour, and back. Left and up is not tried.
    static void FindCanWalkArea(CSBetterList<Ref<Node>>& path, const Ref<CSCell>& cell);
    /// Which of the path's first two nodes has this very cell object; -1 if neither.
    static int FindMoveRequesetReqIndex(const Ref<CSBetterList<Ref<Node>>>& path, const Ref<CSCell>& cell);

    static int CalculateTerrainCellName(int mapId, int x, int y);

    /// `low` is added with its sign, so a negative one borrows from `high`.
    static std::int64_t MergeInt(int high, int low);
    /// The upper half.
    static int GetProPerty(std::int64_t value) { return static_cast<int>(value >> 32); }
    /// The lower half.
    static int GetProPertyValue(std::int64_t value) { return static_cast<int>(value); }
    /// Moves the number into the upper half.
    static std::int64_t SetBytes64(std::int64_t number) { return number << 32; }
    /// Sets in `value` the bits of the lowest byte of `number`'s upper half.
    static int GetRefine(std::int64_t number, int value) { return value | (GetProPerty(number) & 0xFF); }
};

/// The cell size and `QVMath`'s packing, under the names that the map scripts use.
class QV_SCRIPT MapTools {
public:
    MapTools() = delete;

    static constexpr int MapGridWidth = CSCell::CELL_WIDTH;
    static constexpr int MapGridHeight = CSCell::CELL_HIGH;

    static std::int64_t MergeInt(int high, int low) { return QVMath::MergeInt(high, low); }
    static int GetProPerty(std::int64_t value) { return QVMath::GetProPerty(value); }
    static int GetProPertyValue(std::int64_t value) { return QVMath::GetProPertyValue(value); }
};

class QV_SCRIPT QVMapID {
public:
    QVMapID() = delete;

    /// The cross-server arena.
    static constexpr int KUA_FU_JING_JI_CHANG = 600400;
};

}  // namespace qv

#pragma once

#include <cstdint>

#include "base/object.h"
#include "engine/maths/vector.h"
#include "scene/grid/map_cell_type.h"

namespace qv {

namespace engine {
class Transform;
}

class Node;
struct CellRecord;

/// A place on the map, 48 by 32 pixels: column `x` from the left, row `y` from the top.
///
/// The grid has one cell object for each place, for as long as anyone holds it, also from one map to the next. A cell
/// that is made with a constructor is only a pair of coordinates, and has no node until it is given one.
class QV_SCRIPT CSCell final : public Object {
public:
    static constexpr int CELL_WIDTH = 48;
    static constexpr int CELL_HIGH = 32;
    static constexpr int HALF_CELL_WIDTH = CELL_WIDTH / 2;
    static constexpr int HALF_CELL_HIGH = CELL_HIGH / 2;

    /// The scene's world object, in whose space the map lies. The scene root sets it.
    QV_NATIVE static inline Weak<engine::Transform> mapSpace;

    CSCell() = default;
    CSCell(int x, int y) : x(static_cast<std::int16_t>(x)), y(static_cast<std::int16_t>(y)) {}

    std::int16_t x = 0;
    std::int16_t y = 0;

    QV_PROPERTY const Ref<Node>& node() const { return mNode; }
    QV_PROPERTY void node(const Ref<Node>& value);

    /// A bit for each `MapCellType`. Changing `Resistance` does not change whether the node is an obstacle.
    QV_PROPERTY std::uint8_t cellType() const { return mFlags; }
    QV_PROPERTY void cellType(std::uint8_t value);
    /// `Normal` also stands for a cell with no flags.
    bool IsHaveType(int type) const;

    bool Equal(const Ref<CSCell>& cell) const { return cell && Equal(cell->x, cell->y); }
    bool Equal(int column, int row) const { return x == column && y == row; }

    /// The top left corner, measured from that of the map, with y pointing up.
    QV_PROPERTY engine::Vector2 LocalPosition() const { return {x * CELL_WIDTH, -y * CELL_HIGH}; }
    /// The centre in the map's space: in pixels from the bottom left corner of the padded map.
    QV_PROPERTY engine::Vector2 LocalPosition2() const { return CentreOf(x, y); }
    /// The centre on a map whose padded height is `yOffset`.
    engine::Vector3 GetLocalPosition2(float yOffset) const;
    /// The centre in the world; zero while there is no scene.
    QV_PROPERTY engine::Vector2 WorldPosition() const;
    QV_PROPERTY engine::Vector3 WorldPosition3() const { return {WorldPosition(), 0}; }
    /// `LocalPosition2` for any column and row.
    QV_NATIVE static engine::Vector2 CentreOf(int column, int row);

    // The edges in the map's space, which count as inside.
    QV_PROPERTY float MinX() const { return LocalPosition2().x - HALF_CELL_WIDTH; }
    QV_PROPERTY float MaxX() const { return LocalPosition2().x + HALF_CELL_WIDTH; }
    QV_PROPERTY float MinY() const { return LocalPosition2().y - HALF_CELL_HIGH; }
    QV_PROPERTY float MaxY() const { return LocalPosition2().y + HALF_CELL_HIGH; }
    bool InX(float value) const { return value >= MinX() && value <= MaxX(); }
    bool InY(float value) const { return value >= MinY() && value <= MaxY(); }

    QV_PROPERTY int getKey() const { return KeyOf(x, y); }
    QV_PROPERTY int getTerrainKey() const;
    QV_NATIVE static int KeyOf(int column, int row);

    static int DistancePow2(const CSCell& a, const CSCell& b);
    Ref<CSCell> operator-(const CSCell& other) const { return New<CSCell>(x - other.x, y - other.y); }
    Ref<CSCell> Abs() const;

    /// Back to (0, 0) with no node. The flags stay.
    void Clear();

private:
    friend class CellGrid;
    friend class Node;

    /// Searches read the grid's records alone, so every change to the flags or the node's mark is copied there.
    void UpdateRecord() const;

    std::uint8_t mFlags = 0;
    Ref<Node> mNode;
    CellRecord* mRecord = nullptr;  // Null outside the current map. The grid clears it before its records move.
};

}  // namespace qv

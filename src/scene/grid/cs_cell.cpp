/*
 * Works out a cell's positions and keys from its column and row, and keeps the grid's record in
 * step with the cell. Setting the node or the flags ends in `UpdateRecord`, which does nothing for
 * a cell that is not attached to a record.
 */
#include "scene/grid/cs_cell.h"

#include <cstdlib>

#include "base/numbers.h"
#include "engine/world/transform.h"
#include "scene/grid/cell_record.h"
#include "scene/grid/node.h"
#include "scene/map/cs_terrain_data.h"

namespace qv {
namespace {

// Rows count down from `top` while y points up: with a `top` of 320, column 2 and row 1 give (120,
// 272).
engine::Vector2 CentreBelow(float top, int column, int row) {
    return {static_cast<float>(column) * CSCell::CELL_WIDTH + CSCell::HALF_CELL_WIDTH,
            -static_cast<float>(row) * CSCell::CELL_HIGH + top - CSCell::HALF_CELL_HIGH};
}

}  // namespace

void CSCell::node(const Ref<Node>& value) {
    const Ref<CSCell> self(this);  // The node may have been all that held it.
    mNode = value;
    // The cell holds the node from here on; if the node went on holding the cell, neither would
    // ever be freed.
    if (mNode && mNode->mKeptCell == this) mNode->mKeptCell = nullptr;
    UpdateRecord();
}

void CSCell::cellType(std::uint8_t value) {
    mFlags = value;
    UpdateRecord();
}

bool CSCell::IsHaveType(int type) const {
    if (type == MapCellType::Normal && mFlags == 0) return true;
    // The range check comes first, as the flags have eight bits and `FlagOf` shifts by the type.
    return InRange(type, 8) && (mFlags & FlagOf(type)) != 0;
}

engine::Vector3 CSCell::GetLocalPosition2(float yOffset) const {
    return {CentreBelow(yOffset, x, y), 0};
}

engine::Vector2 CSCell::WorldPosition() const {
    return mapSpace ? engine::Vector2(mapSpace.Get()->PointToWorld({LocalPosition2(), 0})) : engine::Vector2(0);
}

engine::Vector2 CSCell::CentreOf(int column, int row) {
    return CentreBelow(static_cast<float>(CSTerrainData::repairMapHeight), column, row);
}

int CSCell::getTerrainKey() const {
    return WrappingAdd(WrappingMultiply<int>(x, CSTerrainData::TerrainRows), y);
}

int CSCell::KeyOf(int column, int row) {
    // Column 12, row 34 gives 1200034. From column 21475 on, the product no longer fits an `int`
    // and wraps.
    return WrappingAdd(WrappingMultiply(column, 100000), row);
}

int CSCell::DistancePow2(const CSCell& a, const CSCell& b) {
    const std::int64_t across = a.x - b.x;
    const std::int64_t down = a.y - b.y;
    return static_cast<int>(across * across + down * down);
}

Ref<CSCell> CSCell::Abs() const {
    return New<CSCell>(std::abs(x), std::abs(y));
}

void CSCell::Clear() {
    x = y = 0;
    node(nullptr);
}

void CSCell::UpdateRecord() const {
    // Without a node the mark falls back to the `Resistance` flag, so a cell that was blocked
    // apart from its flags is open again once it loses its node.
    if (mRecord) *mRecord = {mFlags, mNode ? mNode->Obstacle() : IsHaveType(MapCellType::Resistance)};
}

}  // namespace qv

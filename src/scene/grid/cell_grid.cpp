/*
 * Hands out cell objects on demand over a flat array of records, and carries the ones still held
 * from one map to the next. Attached cells point straight into that array, so a load first
 * detaches them all, then allocates and fills the records, and only then attaches the held cells
 * again.
 */
#include "scene/grid/cell_grid.h"

#include "core/cs_misc.h"
#include "scene/grid/cell_file.h"
#include "scene/grid/node.h"

namespace qv {
namespace {

void GiveNode(CSCell& cell) {
    const auto node = New<Node>(&cell);
    // The mark is set before the cell takes the node, because taking it copies the mark to the
    // record.
    node->Obstacle(cell.IsHaveType(MapCellType::Resistance));
    cell.node(node);
}

void DisposeNode(CSCell& cell) {
    // This reference keeps the node alive until it is disposed, after the cell has let go of it.
    const Ref<Node> node = cell.node();
    cell.node(nullptr);
    if (node) node->Dispose();
}

}  // namespace

Ref<CSCell> CellGrid::CellAt(int x, int y) {
    if (!Contains(x, y)) return nullptr;
    const int coord = CSMisc::CoordValue(x, y);
    auto found = mCells.find(coord);
    if (found == mCells.end()) {
        found = mCells.emplace(coord, New<CSCell>()).first;
        Attach(*found->second, x, y);
    }
    // A cell that was made earlier can have lost its node since, through `CSCell::Clear` for one.
    if (!found->second->node()) GiveNode(*found->second);
    return found->second;
}

void CellGrid::Load(int columns, int rows, CellFileReader& file) {
    Clear();
    mRecords.Allocate(columns * rows);
    mColumns = columns;
    mRows = rows;
    file.ReadCells(mRecords.mBuffer()->Slice(0, mRecords.Count()));
    CarryOverHeldCells();
}

void CellGrid::Reserve(int cellCount) {
    if (mRecords.Count() > 0) return;
    mRecords.Allocate(cellCount);
    mRecords.Clear();
}

void CellGrid::Clear() {
    for (const auto& entry : mCells) entry.second->mRecord = nullptr;
    mRecords.Clear();
    mColumns = mRows = 0;
}

void CellGrid::Attach(CSCell& cell, int x, int y) const {
    cell.x = static_cast<std::int16_t>(x);
    cell.y = static_cast<std::int16_t>(y);
    cell.mRecord = Find(x, y);
    cell.mFlags = cell.mRecord->flags;
}

void CellGrid::CarryOverHeldCells() {
    for (auto entry = mCells.begin(); entry != mCells.end();) {
        CSCell& cell = *entry->second;
        const int x = CSMisc::CoordX(entry->first);
        const int y = CSMisc::CoordY(entry->first);
        // A count of one is the map's own reference, so nobody else holds the cell.
        if (UseCount(cell) == 1) {
            DisposeNode(cell);
            entry = mCells.erase(entry);
            continue;
        }
        if (Contains(x, y)) {
            DisposeNode(cell);
            // The flags must be the new map's before the node is made, since its mark is derived
            // from them.
            Attach(cell, x, y);
            GiveNode(cell);
        }
        ++entry;
    }
}

}  // namespace qv

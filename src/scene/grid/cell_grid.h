#pragma once

#include <span>
#include <unordered_map>

#include "containers/cell_better_list.h"
#include "scene/grid/cell_record.h"
#include "scene/grid/cs_cell.h"

namespace qv {

class CellFileReader;

/// The cells of a map, stored as two-byte records, row by row.
///
/// A `CSCell` and its `Node` are made only for a place that someone asks for, and write their changes through to its
/// record. They are counted like any object, so nothing dangles when the map changes. A cell that is still held then
/// stays the grid's cell for its coordinates, with the new map's flags and a new node; where the new map does not
/// reach, it stays as it was.
class CellGrid {
public:
    ~CellGrid() { Clear(); }

    int Columns() const { return mColumns; }
    int Rows() const { return mRows; }
    bool Contains(int x, int y) const { return x >= 0 && x < mColumns && y >= 0 && y < mRows; }
    int SlotOf(int x, int y) const { return x + y * mColumns; }
    /// By slot. Good until the next `Load`.
    std::span<const CellRecord> Records() const {
        return {mRecords.Find(0), static_cast<std::size_t>(mRecords.Count())};
    }

    /// Null outside the map.
    const CellRecord* RecordAt(int x, int y) const { return Find(x, y); }
    /// Null outside the map. The cell has a node.
    Ref<CSCell> CellAt(int x, int y);

    /// Changes to another map, whose size `CSTerrainData::IsSupportedGrid` accepts.
    void Load(int columns, int rows, CellFileReader& file);
    /// Makes room in an empty grid, so that loading a map of that many cells allocates nothing.
    void Reserve(int cellCount);
    /// Leaves no place on the map. Cells and nodes stay linked, for those who are still winding down.
    void Clear();

private:
    CellRecord* Find(int x, int y) const { return Contains(x, y) ? mRecords.Find(SlotOf(x, y)) : nullptr; }
    void Attach(CSCell& cell, int x, int y) const;
    void CarryOverHeldCells();

    int mColumns = 0;
    int mRows = 0;
    CellBetterList<CellRecord> mRecords;
    std::unordered_map<int, Ref<CSCell>> mCells;  // By `CSMisc::CoordValue`.
};

}  // namespace qv

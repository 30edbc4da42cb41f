#pragma once

#include "base/dictionary.h"
#include "scene/grid/cs_cell.h"

namespace qv {

/// A grid that scripts fill and edit, apart from the current map.
class QV_SCRIPT HotMapData {
public:
    HotMapData() = delete;

    /// By the cell's `getKey`.
    static inline Ref<Dictionary<int, Ref<CSCell>>> mEditCells = New<Dictionary<int, Ref<CSCell>>>();

    /// Replaces the cells with a blank grid, column by column, each cell with a node.
    static void GetMapCells(int columns, int rows);
    static void Clear() { mEditCells->Clear(); }
};

}  // namespace qv

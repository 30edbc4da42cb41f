/*
 * Refills the shared `mEditCells` dictionary with a fresh grid in which each cell and its node
 * refer to each other.
 */
#include "scene/grid/hot_map_data.h"

#include <algorithm>

#include "scene/grid/node.h"
#include "scene/map/cs_terrain_data.h"

namespace qv {

void HotMapData::GetMapCells(int columns, int rows) {
    if (!CSTerrainData::IsSupportedGrid(std::max(columns, 0), std::max(rows, 0))) {
        throw ArgumentError("No map has that many cells.");
    }
    // Comes after the size check, so a refused size leaves the old grid as it was.
    Clear();
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const auto cell = New<CSCell>(x, y);
            cell->node(New<Node>(cell));
            mEditCells->Set(cell->getKey(), cell);
        }
    }
}

}  // namespace qv

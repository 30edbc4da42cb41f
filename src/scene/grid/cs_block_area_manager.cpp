/*
 * Keeps the chosen area as the list of cells that `ListedCells` reads from its text, and passes
 * them one by one to `CSMesh`, which ignores places outside the map.
 */
#include "scene/grid/cs_block_area_manager.h"

#include "scene/grid/block_area.h"
#include "scene/grid/cs_mesh.h"
#include "scene/map/map_table_rows.h"

namespace qv {

void CSBlockAreaManager::Init(int id) {
    SetArea(MapTableRows::BlockAreaCoordOf(id).value_or(""));
}

void CSBlockAreaManager::SetArea(std::string_view coord) {
    mCells = ListedCells(coord);
}

void CSBlockAreaManager::SetBlockAreaObstacle(bool blocked) {
    const Ref<CSMesh> mesh = CSMesh::Instance();
    for (const CSMisc::Dot2 cell : mCells) mesh->SetBlocked(cell.x, cell.y, blocked);
}

}  // namespace qv

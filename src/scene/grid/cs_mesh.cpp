/*
 * Parses the loaded cell file into the grid and answers lookups by coordinates, by point and by
 * slot. They all end in `getCell`, whose null for a place outside the map is what callers here
 * test for. `Start` has to run before anything can be found. The view list and the two ranges live
 * in members, so they outlast a call.
 */
#include "scene/grid/cs_mesh.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/numbers.h"
#include "engine/world/log.h"
#include "platform/cs_constant_main.h"
#include "scene/grid/cell_file.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/view/camera_control.h"

namespace qv {

void CSMesh::Start() {
    int columns = CSTerrainData::CellColumns;
    int rows = CSTerrainData::CellRows;
    // Scripts can write both counts.
    if (!CSTerrainData::IsSupportedGrid(columns, rows)) {
        engine::Log::Error(
            fmt::format("A map cannot have {} by {} cells: at most 32768 each way, and no more than a "
                        "cell file of {} bytes describes.",
                        columns, rows, CSTerrainData::mapBufferCount));
        // A size of zero does not end the method: the load below must still drop the cells of the
        // map before.
        columns = rows = 0;
    } else if (CSTerrainData::IsDataRefused()) {
        columns = rows = 0;
    }

    const ByteView data = CSTerrainData::LoadedData();
    CellFileReader file(data);
    // The reader only moves forward, so the cells have to be read before the lists, and the lists
    // in this order.
    mGrid.Load(columns, rows, file);
    // Each set is emptied first, so a map without a cell file lists no areas rather than those of the map before.
    file.ReadArea(*stallageAreaList);
    file.ReadArea(*guajiAreaList);
    file.ReadArea(*safemcList);
    isComplete = true;
    // The camera's bounds follow the new grid.
    CameraControl::mIsInitCamera = false;

    // Without columns there is no map to report on, and an empty buffer would count as cut short
    // by its head alone.
    if (file.IsCutShort() && columns > 0) {
        engine::Log::Error(fmt::format("The cell file of map {} ({} by {} cells) ends early, after {} bytes.",
                                       CSTerrainData::mapID(), columns, rows, data.size()));
    }
}

Ref<CSCell> CSMesh::dichotomyFind(float lx, float ly) {
    const float fromTop = static_cast<float>(CSTerrainData::repairMapHeight) - ly;
    // An `lx` of 100 is 2.08 cells, rounded up to 3, so column 2. A point on a shared edge goes to
    // the left or upper cell: 96 gives column 1, and 0 gives -1, which finds no cell.
    return getCell(WrappingSubtract(CeilToInt(lx / CSCell::CELL_WIDTH), 1),
                   WrappingSubtract(CeilToInt(fromTop / CSCell::CELL_HIGH), 1));
}

Ref<CSCell> CSMesh::getEditorCell(int slot) {
    // The range check also guards the division, as an empty grid has no slots and zero columns.
    // With 10 columns, slot 23 is column 3, row 2.
    return InRange(slot, mGrid.Records().size()) ? getCell(slot % mGrid.Columns(), slot / mGrid.Columns()) : nullptr;
}

int CSMesh::GetTerrainKey(int x, int y) const {
    return WrappingAdd(x, WrappingMultiply(y, CSTerrainData::CellColumns));
}

void CSMesh::GetNeighbours(const Node& node, NodeList& list, bool separate) {
    const Ref<CSCell> centre = node.cell();
    if (!centre) return;
    for (const CSMisc::Dot2 step : kNeighbourSteps) {
        const Ref<CSCell> cell = getCell(centre->x + step.x, centre->y + step.y);
        if (!cell) continue;
        // The two differ for a cell that `SetBlocked` closed: its node is an obstacle, but it
        // gained no `Resistance`, so `separate` still lists it. The node is never null here,
        // because `getCell` supplies one.
        const bool blocked = separate ? cell->IsHaveType(MapCellType::Resistance) : cell->node()->Obstacle();
        if (!blocked) list.Add(cell->node());
    }
}

Ref<List<Ref<CSCell>>> CSMesh::GetViewCell() {
    mViewCells->Clear();
    if (const Ref<CSCell> player = CSConstantMain::mainPlayerOldCell) {
        // The upper ends are left out: with a `viewRangeX` of 11, a player in column 50 gets
        // columns 39 to 60. Places off the map are skipped, so the list can be shorter near an
        // edge.
        for (int x = player->x - CSConstantMain::viewRangeX; x < player->x + CSConstantMain::viewRangeX; ++x) {
            for (int y = player->y - CSConstantMain::viewRangeY; y < player->y + CSConstantMain::viewRangeY; ++y) {
                if (Ref<CSCell> cell = getCell(x, y)) mViewCells->Add(std::move(cell));
            }
        }
    }
    return mViewCells;
}

engine::Vector2 CSMesh::XRange() {
    // An empty grid asks for column -1, which finds no cell and so gives back the stored range.
    return mXRange = WorldRangeTo(mGrid.Columns() - 1, 0, 0, mXRange);
}

engine::Vector2 CSMesh::YRange() {
    return mYRange = WorldRangeTo(0, mGrid.Rows() - 1, 1, mYRange);
}

void CSMesh::SetBlocked(int x, int y, bool blocked) {
    const Ref<CSCell> cell = getCell(x, y);
    if (!cell) return;
    // Changing the flags leaves the node's mark alone, so the call below is needed for opening as
    // well as closing.
    if (!blocked) cell->cellType(cell->cellType() & ~FlagOf(MapCellType::Resistance));
    cell->node()->Obstacle(blocked);
}

engine::Vector2 CSMesh::WorldRangeTo(int x, int y, int axis, const engine::Vector2& fallback) {
    const Ref<CSCell> last = getCell(x, y);
    if (!last) return fallback;
    // If the last cell exists, so does the one at (0, 0). The braces make `std::minmax` return
    // values; with two plain arguments it would return references to temporaries. Sorting is
    // needed because y falls as rows go up.
    const auto [least, greatest] = std::minmax({getCell(0, 0)->WorldPosition()[axis], last->WorldPosition()[axis]});
    return {least, greatest};
}

}  // namespace qv

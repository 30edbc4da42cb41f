/*
 * Works out where cells lie and keeps the cells of the chosen door. `InitBlockArea` looks up a
 * door's text and passes it to `SetDoor`, which turns it into cells of the current mesh;
 * `SetBlockAreaCross` then blocks or frees the cells in that list. A door must therefore be chosen
 * while its map's mesh is in place.
 */
#include "scene/grid/utility_main.h"

#include <algorithm>
#include <utility>

#include "engine/world/transform.h"
#include "scene/grid/block_area.h"
#include "scene/grid/cs_mesh.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/map/map_table_rows.h"
#include "scene/view/camera_control.h"

namespace qv {
namespace {

constexpr std::pair<int, bool> kPartSwitches[] = {{ModelStructure::Wing, false}, {ModelStructure::Reserved, false}};

}  // namespace

void UtilityMain::SetMainCoord(int x, int y) {
    mainPlayerCoordX = x;
    mainPlayerCoordY = y;
}

engine::Vector3 UtilityMain::GetWorldPos(int x, int y) {
    const engine::Vector3& camera = CameraControl::mCameraCenterPos;
    // Rows count downwards while y grows upwards, so the row is taken off the repaired map height.
    // The half cells move the point from the cell's corner to its centre.
    return {camera.x + static_cast<float>(x) * CSCell::CELL_WIDTH + CSCell::HALF_CELL_WIDTH,
            camera.y + static_cast<float>(CSTerrainData::repairMapHeight) - static_cast<float>(y) * CSCell::CELL_HIGH -
                CSCell::HALF_CELL_HIGH,
            0};
}

Ref<CSCell> UtilityMain::GetCell(int x, int y) {
    const Ref<CSCell> cell = CSMesh::Instance()->getCell(x, y);
    return cell ? cell : New<CSCell>(x, y);
}

void UtilityMain::InitBlockArea(int blockId) {
    SetDoor(MapTableRows::BlockAreaCoordOf(blockId).value_or(""));
}

void UtilityMain::SetDoor(std::string_view coord) {
    // Scripts may still hold the last door's list; a new door gets a list of its own.
    doorList->Clear();
    const std::vector<CSMisc::Dot2> cells = DoorCells(coord);
    if (cells.empty()) return;
    doorList = New<List<Ref<CSCell>>>();
    const Ref<CSMesh> mesh = CSMesh::Instance();
    for (const CSMisc::Dot2 at : cells) {
        // Coordinates off the map are dropped here, so that `SetBlockAreaCross` can use the
        // entries without a null check.
        if (Ref<CSCell> cell = mesh->getCell(at.x, at.y)) doorList->Add(std::move(cell));
    }
}

void UtilityMain::SetBlockAreaCross(bool blocked) {
    const Ref<CSMesh> mesh = CSMesh::Instance();
    for (const Ref<CSCell>& cell : doorList) mesh->SetBlocked(cell->x, cell->y, blocked);
}

std::u16string UtilityMain::StringConvertString(std::u16string_view text, int count) {
    // Text "12" with count 4 gives "0012". Longer text comes back whole, because the negative
    // difference is raised to 0.
    return std::u16string(std::max<std::ptrdiff_t>(count - std::ssize(text), 0), u'0').append(text);
}

bool UtilityMain::IsOpenPart(int slot) {
    // Searches for the slot paired with true, so a slot listed as off and a slot not listed both
    // give false.
    return std::find(std::begin(kPartSwitches), std::end(kPartSwitches), std::pair(slot, true)) !=
           std::end(kPartSwitches);
}

engine::Vector2 UtilityMain::GetObjScale(const Ref<engine::Transform>& transform) {
    engine::Vector2 scale(1);
    for (Ref<engine::Transform> level = transform; level; level = level->Parent()) {
        scale *= engine::Vector2(level->LocalScale());
    }
    return scale;
}

}  // namespace qv

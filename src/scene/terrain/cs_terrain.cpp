/*
 * Positions the terrain's anchor transform and turns a cell plus the camera's position into the
 * block coordinate that SceneCore refreshes around. Build has to come first, because it sets
 * minLocalPosition, the origin from which dichotomyFind measures.
 */
#include "scene/terrain/cs_terrain.h"

#include "base/numbers.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "scene/grid/cs_mesh.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/terrain/scene_chunk_util.h"
#include "scene/terrain/scene_core.h"

namespace qv {

void CSTerrain::Build(const Ref<engine::Transform>& parent) {
    mEntity = parent;
    if (parent) {
        parent->LocalScale(engine::Vector3(1));
        parent->Owner()->FindOrAttachComponent<SceneCore>();
        // Raised by the height of all rows, so that blocks hanging down end at y = 0: with 4 rows
        // the anchor sits at 1024 and the last row covers 256 to 0. SceneChunkOffset copies the
        // position, so it is read only after this.
        parent->LocalPosition({0, static_cast<float>(CSTerrainData::TerrainRows) * 256, 15000});
        SceneChunkUtil::SceneChunkOffset = parent->LocalPosition();
    }
    CreateCellData();
}

void CSTerrain::CreateCellData() {
    const Ref<CSMesh> grid = CSMesh::Instance();
    grid->Start();
    if (grid->Grid().Contains(0, CSTerrainData::CellRows - 1)) {
        minLocalPosition = CSCell::CentreOf(0, CSTerrainData::CellRows - 1);
    }
}

void CSTerrain::refreshDisplayMeshCoord(const Ref<CSCell>& curCell) {
    if (!curCell) return;
    engine::Vector2 point = curCell->LocalPosition2();
    if (const Ref<engine::Transform> camera = CameraTrans()) point += engine::Vector2(camera->LocalPosition());
    const engine::Vector2Int coord = dichotomyFind(point.x, point.y);
    if (SceneCore::Singleton) SceneCore::Singleton->Refresh(coord);
}

engine::Vector2Int CSTerrain::dichotomyFind(float dx, float dy) const {
    constexpr float kPerColumn = 1.0f / 512;
    constexpr float kPerRow = 1.0f / 256;
    // A point 600 to the right of minLocalPosition gives ceil(1.17) - 1 = 1, the second column.
    const int x = WrappingSubtract(CeilToInt((dx - minLocalPosition.x) * kPerColumn), 1);
    const int y = WrappingSubtract(
        WrappingSubtract(CSTerrainData::TerrainRows, CeilToInt((dy - minLocalPosition.y) * kPerRow)), 1);
    return {x, y};
}

// Keys are unique only while cellX stays within 0 to CellColumns - 1: with 100 columns, (3, 2)
// gives 203.
int CSTerrain::GetKey(int cellX, int cellY) {
    return WrappingAdd(cellX, WrappingMultiply(cellY, CSTerrainData::CellColumns));
}

Ref<engine::Transform> CSTerrain::CameraTrans() {
    if (!mCameraTrans) {
        if (const Ref<engine::Camera> camera = engine::Camera::Main()) mCameraTrans = camera->GetTransform();
    }
    return mCameraTrans;
}

}  // namespace qv

/*
 * Keeps a set of shown grid blocks in step with a window that moves over the map, and passes each
 * change to the registered chunk kinds. A refresh adds the near ring, then the rest of the window,
 * and last removes what the window no longer holds. Chunks hear of a block only when it enters or
 * leaves the set. The set is made on creation, which must come before the first refresh.
 */
#include "scene/terrain/scene_core.h"

#include <algorithm>

#include "scene/map/cs_terrain_data.h"
#include "scene/terrain/scene_chunk_command_buffer_receiver.h"
#include "scene/view/cs_scale_map_manager.h"

namespace qv {
namespace {

bool IsOnGrid(int x, int y) {
    return x >= 0 && y >= 0 && x < CSTerrainData::TerrainColumns512X256 && y < CSTerrainData::TerrainRows512X256;
}

}  // namespace

void SceneCore::OnCreated() {
    mUpdateCoords = New<Set<engine::Vector2Int>>();
    Singleton = this;
    Register<SceneSectionChunk, SceneChunkCommandBufferReceiver>();
}

void SceneCore::OnLateFrame() {
    // The loop walks a copy, so a chunk whose update changes the group does not invalidate it.
    for (const Ref<ISceneChunk>& chunk : std::vector(mSceneChunksGroup)) chunk->Update(engine::Vector3(0));
}

void SceneCore::OnDeactivated() {
    // The drawers draw nothing now, so nothing hides the whole-map picture.
    CSScaleMapManager::Instance()->CoveredByTerrain(false);
}

void SceneCore::Refresh(engine::Vector2Int coord) {
    // Far off the grid no window holds a block, wherever it lies; nearer in, the arithmetic cannot overflow.
    constexpr int kFar = RANGE_X + RANGE_Y + 2;
    coord.x = std::clamp(coord.x, -kFar, CSTerrainData::TerrainColumns512X256 + kFar);
    coord.y = std::clamp(coord.y, -kFar, CSTerrainData::TerrainRows512X256 + kFar);
    const RectInt rect = SceneChunkUtil::GetRect(coord, RANGE_X, RANGE_Y, 0);
    UpdateNearstChunks(coord);
    UpdateChunks(rect);
    HideChunks(rect);
}

void SceneCore::Clear() {
    // The set is null until creation has run, and destruction calls this too.
    if (!mUpdateCoords) return;
    for (const engine::Vector2Int coord : *mUpdateCoords) {
        for (const Ref<ISceneChunk>& chunk : mSceneChunksGroup) chunk->HideChunk(coord);
    }
    mUpdateCoords->Clear();
}

// Three columns by four rows: the ring reaches one row further down than up.
void SceneCore::UpdateNearstChunks(engine::Vector2Int coord) {
    // At column or row 0 and before it the ring is skipped; its blocks on the grid still come with
    // the window.
    if (coord.x <= 0 || coord.y <= 0) return;
    for (int i = coord.x - 1; i <= coord.x + 1; ++i) {
        // Around (5, 5) this takes columns 4 to 6 and rows 4 to 7, all inside the window, so the
        // hiding step does not undo it.
        for (int j = coord.y - 1; j <= coord.y + 2; ++j) {
            if (IsOnGrid(i, j)) Show({i, j});
        }
    }
}

void SceneCore::UpdateChunks(const RectInt& rect) {
    const int xMin = std::max(rect.xMin(), 0);
    const int yMin = std::max(rect.yMin(), 0);
    const int xMax = std::min(rect.xMax(), CSTerrainData::TerrainColumns512X256);
    const int yMax = std::min(rect.yMax(), CSTerrainData::TerrainRows512X256);
    for (int x = xMin; x < xMax; ++x) {
        for (int y = yMin; y < yMax; ++y) Show({x, y});
    }
}

void SceneCore::HideChunks(const RectInt& rect) {
    // Leavers are gathered first, because removing them here would change the set while it is
    // being walked.
    for (const engine::Vector2Int coord : *mUpdateCoords) {
        if (!rect.Contains(coord)) mHideCoords.push_back(coord);
    }
    for (const engine::Vector2Int coord : mHideCoords) {
        mUpdateCoords->Remove(coord);
        for (const Ref<ISceneChunk>& chunk : mSceneChunksGroup) chunk->HideChunk(coord);
    }
    mHideCoords.clear();
}

void SceneCore::Show(engine::Vector2Int coord) {
    // A block already in the set stops here, so the window pass does not show the ring's blocks
    // twice.
    if (!mUpdateCoords->Add(coord)) return;
    for (const Ref<ISceneChunk>& chunk : mSceneChunksGroup) chunk->ShowChunk(coord);
}

}  // namespace qv

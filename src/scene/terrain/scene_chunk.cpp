/*
 * Passes the streamer's calls on to the receiver, if one is set, and numbers each block on the
 * way.
 */
#include "scene/terrain/scene_chunk.h"

#include "scene/map/cs_terrain_data.h"

namespace qv {

void SceneChunk::Update(const engine::Vector3&) {
    if (mSceneChunkReceiver) mSceneChunkReceiver->Update();
}

void SceneSectionChunk::ShowChunk(engine::Vector2Int coord) {
    if (mSceneChunkReceiver) mSceneChunkReceiver->AddChunkData(DataAt(coord));
}

void SceneSectionChunk::HideChunk(engine::Vector2Int coord) {
    if (mSceneChunkReceiver) mSceneChunkReceiver->RemoveChunkData(DataAt(coord));
}

// With 10 columns, (3, 2) gets 3 + 20 + 1 = 24. The number is also the hash, so a block must be
// hidden under the same column count as it was shown, or a lookup can miss it.
SceneChunkData SceneSectionChunk::DataAt(engine::Vector2Int coord) {
    // Through unsigned arithmetic: the number wraps at 65,536, as the pictures' names do.
    const auto number = static_cast<unsigned>(coord.x) +
                        static_cast<unsigned>(coord.y) * static_cast<unsigned>(CSTerrainData::TerrainColumns512X256) +
                        1U;
    return {coord, static_cast<std::uint16_t>(number)};
}

}  // namespace qv

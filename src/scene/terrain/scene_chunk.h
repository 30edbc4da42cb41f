#pragma once

#include "base/object.h"
#include "engine/maths/vector.h"
#include "scene/terrain/scene_chunk_data.h"

namespace qv {

/// Puts the blocks that a chunk kind shows on screen, and takes away those that it hides.
class ISceneChunkReceiver : public Object {
public:
    /// Once a frame, from the streamer's late update.
    virtual void Update() = 0;
    virtual void AddChunkData(const SceneChunkData& data) = 0;
    virtual void RemoveChunkData(const SceneChunkData& data) = 0;
};

/// One kind of content that the streamer shows block by block.
class ISceneChunk : public Object {
public:
    virtual void Update(const engine::Vector3& pos) = 0;
    virtual void SetReceiver(const Ref<ISceneChunkReceiver>& receiver) = 0;
    virtual void ShowChunk(engine::Vector2Int coord) = 0;
    virtual void HideChunk(engine::Vector2Int coord) = 0;
};

/// A kind that hands its frames to its receiver and shows nothing by itself.
class SceneChunk : public ISceneChunk {
public:
    /// `pos` changes nothing.
    void Update(const engine::Vector3& pos) override;
    void SetReceiver(const Ref<ISceneChunkReceiver>& receiver) override { mSceneChunkReceiver = receiver; }
    void ShowChunk(engine::Vector2Int) override {}
    void HideChunk(engine::Vector2Int) override {}

protected:
    Ref<ISceneChunkReceiver> mSceneChunkReceiver;
};

/// The block pictures, the one kind in use.
class SceneSectionChunk final : public SceneChunk {
public:
    void ShowChunk(engine::Vector2Int coord) override;
    void HideChunk(engine::Vector2Int coord) override;

    /// The block at that coordinate, numbered on the current grid.
    static SceneChunkData DataAt(engine::Vector2Int coord);
};

// Kinds of tile-map content that show nothing yet.
class SceneTilesChunk final : public SceneChunk {};
class SceneSmTilesChunk final : public SceneChunk {};
class SceneObjectsChunk final : public SceneChunk {};

}  // namespace qv

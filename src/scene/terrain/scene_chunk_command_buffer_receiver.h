#pragma once

#include <vector>

#include "base/dictionary.h"
#include "base/set.h"
#include "engine/maths/matrix.h"
#include "scene/terrain/scene_chunk.h"
#include "scene/terrain/terrain_cover.h"

namespace qv {

namespace engine {
class Material;
class Mesh;
class PropertyBlock;
class Texture;
}  // namespace engine

class CSResource;

/// The quad of one block picture, and the picture once it has loaded. Pooled: `Dispose` readies it for reuse.
class SceneChunkMesh final : public Object {
public:
    /// Asks for the block's picture, unless the block is drawn already.
    void Push(const SceneChunkData& data);
    /// Shows a picture, at its own size.
    void Push(const Ref<engine::Texture>& tex);
    /// Looks once at the resource when it has completed, and says so. A failure leaves it never drawn.
    bool Update();

    /// Whether it has a live picture.
    bool isDraw() const;
    /// Whether it is drawn and hides all of its block's place: its picture is opaque and no smaller than a block, and
    /// its quad was made in an opaque colour.
    bool HidesItsPlace() const { return mHides && isDraw(); }
    const Ref<engine::Texture>& Tex() const { return mTex; }
    const std::vector<SceneChunkData>& SceneChunkDatas() const { return mSceneChunkDatas; }
    const Ref<engine::Mesh>& GetMesh() const { return mMesh; }

    void RemoveVertex(const SceneChunkData& data);
    /// Releases the picture and empties the quad, which is kept.
    void Dispose();

private:
    void UpdateMesh();

    Ref<CSResource> mResource;
    bool isDone = false;
    Ref<engine::Mesh> mMesh;
    Ref<engine::Texture> mTex;
    std::vector<SceneChunkData> mSceneChunkDatas;
    bool mHides = false;
};

/// Draws the shown blocks straight through the cameras every frame, with one shared material and no scene object per
/// block: instanced where the device can, else one draw for each. The whole-map picture is left undrawn where they
/// hide it.
class SceneChunkCommandBufferReceiver final : public ISceneChunkReceiver {
public:
    static constexpr std::string_view kShader = "Unlit/Unlit - Map Transparent Colored";

    SceneChunkCommandBufferReceiver();

    void Update() override;
    void AddChunkData(const SceneChunkData& data) override { mSceneChunksList.Add(data); }
    void RemoveChunkData(const SceneChunkData& data) override;

    /// The blocks that have a quad, in the order in which they were drawn.
    const Dictionary<SceneChunkData, Ref<SceneChunkMesh>>& Meshes() const { return mSceneChunksMeshsDic; }

private:
    void AddChunkDatas(const SceneChunkData& data);
    void RemoveChunkDatas(const SceneChunkData& data);
    void DrawInstancingMesh();
    void DrawMesh();
    /// Runs the mesh's `Update`, and whether it is drawn.
    bool Prepare(SceneChunkMesh& mesh);
    /// Moves "Terrain2" to the block and gives its matrix.
    static engine::Matrix PlaceOf(const SceneChunkData& data);

    Dictionary<SceneChunkData, Ref<SceneChunkMesh>> mSceneChunksMeshsDic{256};
    Set<SceneChunkData> mSceneChunksList;
    std::vector<engine::Matrix> mMatrix4X4s;
    Ref<engine::PropertyBlock> mMaterialPropertyBlock;
    Ref<engine::Material> mMaterial;
    bool mSupportsInstancing;
    TerrainCover mCover;
    // Whether a mesh has looked at its finished picture this frame, and how many were drawn this frame and the last:
    // a picture that has gone stops a mesh being drawn.
    bool mArrived = false;
    int mDrawn = 0;
    int mLastDrawn = 0;
};

}  // namespace qv

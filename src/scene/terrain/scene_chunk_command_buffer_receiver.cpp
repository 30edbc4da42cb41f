/*
 * Draws terrain blocks by issuing draw calls every frame. Added blocks wait in a set until Update
 * gives each a pooled SceneChunkMesh, polls its picture, draws those that have one and tells
 * mCover whether anything changed. Removal takes effect at once. While SceneChunkTerrain2 is null
 * nothing is drawn and the waiting blocks stay queued, since every matrix comes from moving that
 * one transform.
 */
#include "scene/terrain/scene_chunk_command_buffer_receiver.h"

#include <utility>

#include "core/pools/object_pool.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/property_block.h"
#include "engine/world/transform.h"
#include "resources/cs_resource.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/terrain/block_quad.h"
#include "scene/terrain/scene_chunk_util.h"

namespace qv {

using MeshPool = Quorvane::Model::Pool::ObjectPool<SceneChunkMesh>;

// Only the first block requests a picture; further blocks pushed to the same mesh would share it.
void SceneChunkMesh::Push(const SceneChunkData& data) {
    if (std::find(mSceneChunkDatas.begin(), mSceneChunkDatas.end(), data) != mSceneChunkDatas.end()) return;
    mSceneChunkDatas.push_back(data);
    if (!mResource) mResource = SceneChunkUtil::LoadResourceAsyn(SceneChunkUtil::PicturePath(data));
}

void SceneChunkMesh::Push(const Ref<engine::Texture>& tex) {
    mTex = tex;
    UpdateMesh();
}

// True just once per load. isDone is set even when the resource holds no picture, so a failed load
// is not polled again until Dispose.
bool SceneChunkMesh::Update() {
    if (isDone || !mResource || !mResource->IsDone()) return false;
    if (const auto picture = mResource->Get<engine::Texture2D>()) Push(picture);
    isDone = true;
    return true;
}

bool SceneChunkMesh::isDraw() const {
    return static_cast<bool>(mTex);
}

void SceneChunkMesh::RemoveVertex(const SceneChunkData& data) {
    std::erase(mSceneChunkDatas, data);
}

// Everything Push and Update test must be reset here: a leftover mResource would stop the next
// block from requesting its picture, and a leftover isDone would stop that picture from being
// taken.
void SceneChunkMesh::Dispose() {
    SceneChunkUtil::DestroyResource(mResource);
    mResource = nullptr;
    mSceneChunkDatas.clear();
    if (mMesh) mMesh->Clear();
    isDone = false;
    mTex = nullptr;
    mHides = false;
}

void SceneChunkMesh::UpdateMesh() {
    if (!mMesh) mMesh = New<engine::Mesh>();
    const int width = mTex ? mTex->Width() : 0;
    const int height = mTex ? mTex->Height() : 0;
    BlockQuad::Fill(*mMesh, width, height);
    // A picture one pixel narrower than TERRAIN_WIDTH leaves a strip of the place uncovered, so it
    // does not count as hiding it.
    mHides = mTex && mTex->IsOpaque() && width >= CSTerrainData::TERRAIN_WIDTH &&
             height >= CSTerrainData::TERRAIN_HEIGHT && engine::Color32(SceneChunkUtil::ChunkColor).a == 255;
}

SceneChunkCommandBufferReceiver::SceneChunkCommandBufferReceiver()
    : mMaterialPropertyBlock(New<engine::PropertyBlock>()),
      mMaterial(New<engine::Material>(engine::Shader::Find(kShader))),
      mSupportsInstancing(engine::Graphics::SupportsInstancing()) {
    mMatrix4X4s.reserve(128);
}

// The block may still be waiting, so it leaves the set too; otherwise the next Update would bring
// it back.
void SceneChunkCommandBufferReceiver::RemoveChunkData(const SceneChunkData& data) {
    mSceneChunksList.Remove(data);
    RemoveChunkDatas(data);
}

void SceneChunkCommandBufferReceiver::Update() {
    if (!SceneChunkUtil::SceneChunkTerrain2) return;
    for (const SceneChunkData& data : mSceneChunksList) AddChunkDatas(data);
    mSceneChunksList.Clear();
    mDrawn = 0;
    if (mSupportsInstancing) {
        DrawInstancingMesh();
    } else {
        DrawMesh();
    }
    // If mArrived is set, the right side is skipped and mLastDrawn keeps its old count. When a
    // picture raises the count from 3 to 4, the following frame therefore reports a change once
    // more.
    const bool changed = std::exchange(mArrived, false) || mDrawn != std::exchange(mLastDrawn, mDrawn);
    mCover.Update(mSceneChunksMeshsDic, changed);
}

void SceneChunkCommandBufferReceiver::AddChunkDatas(const SceneChunkData& data) {
    // A reference to the dictionary's own slot, so assigning the pooled mesh below also stores it.
    Ref<SceneChunkMesh>& mesh = mSceneChunksMeshsDic.GetOrAdd(data);
    if (!mesh) mesh = MeshPool::Get();
    mesh->Push(data);
}

void SceneChunkCommandBufferReceiver::RemoveChunkDatas(const SceneChunkData& data) {
    Ref<SceneChunkMesh> mesh;
    if (!mSceneChunksMeshsDic.TryGetValue(data, mesh)) return;
    mSceneChunksMeshsDic.Remove(data);
    MeshPool::Release(std::move(mesh));
    mCover.Drop(data.Coord);
}

// AddChunkDatas gives every block its own mesh, so each matrix list holds one entry; the list is
// cleared per mesh to keep it so.
void SceneChunkCommandBufferReceiver::DrawInstancingMesh() {
    for (const auto& entry : mSceneChunksMeshsDic) {
        SceneChunkMesh& mesh = *entry.Value;
        if (!Prepare(mesh)) continue;
        mMatrix4X4s.clear();
        mMaterialPropertyBlock->SetTexture(engine::kMainTextureId, mesh.Tex());
        for (const SceneChunkData& data : mesh.SceneChunkDatas()) mMatrix4X4s.push_back(PlaceOf(data));
        engine::Graphics::DrawMeshInstanced(*mesh.GetMesh(), mMatrix4X4s, *mMaterial, 0, mMaterialPropertyBlock);
    }
}

void SceneChunkCommandBufferReceiver::DrawMesh() {
    for (const auto& entry : mSceneChunksMeshsDic) {
        SceneChunkMesh& mesh = *entry.Value;
        if (!Prepare(mesh)) continue;
        mMaterialPropertyBlock->SetTexture(engine::kMainTextureId, mesh.Tex());
        engine::Graphics::DrawMesh(*mesh.GetMesh(), PlaceOf(entry.Key), *mMaterial, 0, mMaterialPropertyBlock);
    }
}

// Update runs before isDraw, so a picture that arrives in this frame is also drawn in it.
bool SceneChunkCommandBufferReceiver::Prepare(SceneChunkMesh& mesh) {
    if (mesh.Update()) mArrived = true;
    if (!mesh.isDraw()) return false;
    ++mDrawn;
    return true;
}

// Each call overwrites the shared transform's position, so the matrix has to be taken before the
// next block is placed.
engine::Matrix SceneChunkCommandBufferReceiver::PlaceOf(const SceneChunkData& data) {
    const Ref<engine::Transform>& terrain2 = SceneChunkUtil::SceneChunkTerrain2;
    terrain2->LocalPosition(SceneChunkUtil::SceneChunkPos(data.Coord));
    return terrain2->LocalToWorld();
}

}  // namespace qv

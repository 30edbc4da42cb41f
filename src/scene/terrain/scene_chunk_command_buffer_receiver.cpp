#include "scene/terrain/scene_chunk_command_buffer_receiver.h"

#include "core/pools/object_pool.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/property_block.h"
#include "engine/world/transform.h"
#include "resources/cs_resource.h"
#include "scene/terrain/block_quad.h"
#include "scene/terrain/scene_chunk_util.h"

namespace qv {

using MeshPool = Quorvane::Model::Pool::ObjectPool<SceneChunkMesh>;

void SceneChunkMesh::Push(const SceneChunkData& data) {
    if (std::find(mSceneChunkDatas.begin(), mSceneChunkDatas.end(), data) != mSceneChunkDatas.end()) return;
    mSceneChunkDatas.push_back(data);
    if (!mResource) mResource = SceneChunkUtil::LoadResourceAsyn(SceneChunkUtil::PicturePath(data));
}

void SceneChunkMesh::Push(const Ref<engine::Texture>& tex) {
    mTex = tex;
    UpdateMesh();
}

void SceneChunkMesh::Update() {
    if (isDone || !mResource || !mResource->IsDone()) return;
    if (const auto picture = mResource->Get<engine::Texture2D>()) Push(picture);
    isDone = true;
}

bool SceneChunkMesh::isDraw() const {
    return static_cast<bool>(mTex);
}

void SceneChunkMesh::RemoveVertex(const SceneChunkData& data) {
    std::erase(mSceneChunkDatas, data);
}

void SceneChunkMesh::Dispose() {
    SceneChunkUtil::DestroyResource(mResource);
    mResource = nullptr;
    mSceneChunkDatas.clear();
    if (mMesh) mMesh->Clear();
    isDone = false;
    mTex = nullptr;
}

void SceneChunkMesh::UpdateMesh() {
    if (!mMesh) mMesh = New<engine::Mesh>();
    BlockQuad::Fill(*mMesh, mTex ? mTex->Width() : 0, mTex ? mTex->Height() : 0);
}

SceneChunkCommandBufferReceiver::SceneChunkCommandBufferReceiver()
    : mMaterialPropertyBlock(New<engine::PropertyBlock>()),
      mMaterial(New<engine::Material>(engine::Shader::Find(kShader))),
      mSupportsInstancing(engine::Graphics::SupportsInstancing()) {
    mMatrix4X4s.reserve(128);
}

void SceneChunkCommandBufferReceiver::RemoveChunkData(const SceneChunkData& data) {
    mSceneChunksList.Remove(data);
    RemoveChunkDatas(data);
}

void SceneChunkCommandBufferReceiver::Update() {
    if (!SceneChunkUtil::SceneChunkTerrain2) return;
    for (const SceneChunkData& data : mSceneChunksList) AddChunkDatas(data);
    mSceneChunksList.Clear();
    if (mSupportsInstancing) {
        DrawInstancingMesh();
    } else {
        DrawMesh();
    }
}

void SceneChunkCommandBufferReceiver::AddChunkDatas(const SceneChunkData& data) {
    Ref<SceneChunkMesh>& mesh = mSceneChunksMeshsDic.GetOrAdd(data);
    if (!mesh) mesh = MeshPool::Get();
    mesh->Push(data);
}

void SceneChunkCommandBufferReceiver::RemoveChunkDatas(const SceneChunkData& data) {
    Ref<SceneChunkMesh> mesh;
    if (!mSceneChunksMeshsDic.TryGetValue(data, mesh)) return;
    mSceneChunksMeshsDic.Remove(data);
    MeshPool::Release(std::move(mesh));
}

void SceneChunkCommandBufferReceiver::DrawInstancingMesh() {
    for (const auto& entry : mSceneChunksMeshsDic) {
        SceneChunkMesh& mesh = *entry.Value;
        mesh.Update();
        if (!mesh.isDraw()) continue;
        mMatrix4X4s.clear();
        mMaterialPropertyBlock->SetTexture(engine::kMainTextureId, mesh.Tex());
        for (const SceneChunkData& data : mesh.SceneChunkDatas()) mMatrix4X4s.push_back(PlaceOf(data));
        engine::Graphics::DrawMeshInstanced(*mesh.GetMesh(), mMatrix4X4s, *mMaterial, 0, mMaterialPropertyBlock);
    }
}

void SceneChunkCommandBufferReceiver::DrawMesh() {
    for (const auto& entry : mSceneChunksMeshsDic) {
        SceneChunkMesh& mesh = *entry.Value;
        mesh.Update();
        if (!mesh.isDraw()) continue;
        mMaterialPropertyBlock->SetTexture(engine::kMainTextureId, mesh.Tex());
        engine::Graphics::DrawMesh(*mesh.GetMesh(), PlaceOf(entry.Key), *mMaterial, 0, mMaterialPropertyBlock);
    }
}

engine::Matrix SceneChunkCommandBufferReceiver::PlaceOf(const SceneChunkData& data) {
    const Ref<engine::Transform>& terrain2 = SceneChunkUtil::SceneChunkTerrain2;
    terrain2->LocalPosition(SceneChunkUtil::SceneChunkPos(data.Coord));
    return terrain2->LocalToWorld();
}

}  // namespace qv

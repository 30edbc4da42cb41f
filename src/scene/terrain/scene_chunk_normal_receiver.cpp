/*
 * Shows each block through a pooled SceneChunkSprite that owns a scene object. Update takes a
 * sprite for every listed block without one, then lets all sprites poll their pictures; the object
 * is built only when the first picture arrives. Removal returns the sprite to the pool with its
 * object kept for reuse. Nothing happens while SceneChunkTerrain, the parent of those objects, is
 * null.
 */
#include "scene/terrain/scene_chunk_normal_receiver.h"

#include "core/pools/object_pool.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/property_block.h"
#include "engine/world/scene_object.h"
#include "resources/cs_resource.h"
#include "scene/terrain/block_quad.h"
#include "scene/terrain/scene_chunk_util.h"

namespace qv {

using SpritePool = Quorvane::Model::Pool::ObjectPool<SceneChunkSprite>;

// The picture is requested only if mResource is null, so a reused sprite must have gone through
// Dispose first.
void SceneChunkSprite::Init(const SceneChunkData& data) {
    isDone = false;
    mSceneChunkData = data;
    if (!mResource) mResource = SceneChunkUtil::LoadResourceAsyn(SceneChunkUtil::PicturePath(data));
}

void SceneChunkSprite::Update() {
    if (isDone || !mResource || !mResource->IsDone()) return;
    LoadAsset(*mResource);
    // Set even if LoadAsset found no picture, so a failed load is not tried again before the next
    // Init.
    isDone = true;
}

void SceneChunkSprite::LoadAsset(const CSResource& resource) {
    const auto picture = resource.Get<engine::Texture2D>();
    if (!picture) return;
    CreateSceneObject();
    // CreateSceneObject makes nothing without a terrain root, and then there is no mesh or
    // renderer to fill.
    if (!_mesh) return;
    if (!mMatPropertyBlock) mMatPropertyBlock = New<engine::PropertyBlock>();
    // The property block is shared by all sprites, so the texture is set again right before each
    // renderer receives it.
    mMatPropertyBlock->SetTexture(engine::kMainTextureId, picture);
    _meshRenderer->SetPropertyBlock(mMatPropertyBlock);
    BlockQuad::Fill(*_mesh, picture->Width(), picture->Height());
    gp->GetTransform()->LocalPosition(SceneChunkUtil::SceneChunkPos2(mSceneChunkData));
}

void SceneChunkSprite::CreateSceneObject() {
    if (!gp) {
        InitComponents("sprite");
        if (!gp) return;
        _meshRenderer->SharedMaterial(SharedMaterial());
    }
    gp->SetActive(true);
}

// The object, renderer, holder and mesh are created together, so a non-null gp means that the
// other three are set as well.
void SceneChunkSprite::InitComponents(std::string_view name) {
    if (!SceneChunkUtil::SceneChunkTerrain) return;
    gp = New<engine::SceneObject>(name);
    _meshRenderer = gp->AttachComponent<engine::MeshRenderer>();
    _meshFilter = gp->AttachComponent<engine::MeshHolder>();
    gp->GetTransform()->SetParent(SceneChunkUtil::SceneChunkTerrain, false);
    gp->GetTransform()->LocalPosition(engine::Vector3(0));
    gp->GetTransform()->LocalScale(engine::Vector3(1));
    _mesh = New<engine::Mesh>();
    _meshFilter->SharedMesh(_mesh);
}

void SceneChunkSprite::Dispose() {
    SceneChunkUtil::DestroyResource(mResource);
    mResource = nullptr;
    isDone = false;
    if (_mesh) _mesh->Clear();
    if (gp) gp->SetActive(false);
}

// One material serves all blocks and only the property block's texture differs, so a change to the
// material shows on every block.
const Ref<engine::Material>& SceneChunkSprite::SharedMaterial() {
    // Made again once the world that held it has gone. Never deleted: a material must not outlive the engine's
    // teardown in a destructor.
    static auto& material = *new Ref<engine::Material>;
    if (!material) material = New<engine::Material>(engine::Shader::Find(mSpriteShader));
    return material;
}

void SceneChunkNormalReceiver::RemoveChunkData(const SceneChunkData& data) {
    mSceneChunksList.Remove(data);
    RemoveChunkDatas(data);
}

void SceneChunkNormalReceiver::Update() {
    if (!SceneChunkUtil::SceneChunkTerrain) return;
    // The list is not emptied: a block stays in it until RemoveChunkData, and the ContainsKey test
    // in AddChunkDatas keeps it from taking a second sprite each frame.
    for (const SceneChunkData& data : mSceneChunksList) AddChunkDatas(data);
    for (const auto& entry : mSceneChunksSpritesDic) entry.Value->Update();
}

void SceneChunkNormalReceiver::AddChunkDatas(const SceneChunkData& data) {
    if (mSceneChunksSpritesDic.ContainsKey(data)) return;
    const Ref<SceneChunkSprite> sprite = SpritePool::Get();
    sprite->Init(data);
    mSceneChunksSpritesDic.Add(data, sprite);
}

void SceneChunkNormalReceiver::RemoveChunkDatas(const SceneChunkData& data) {
    Ref<SceneChunkSprite> sprite;
    if (!mSceneChunksSpritesDic.TryGetValue(data, sprite)) return;
    mSceneChunksSpritesDic.Remove(data);
    SpritePool::Release(std::move(sprite));
}

}  // namespace qv

#pragma once

#include <string_view>

#include "base/dictionary.h"
#include "base/set.h"
#include "scene/terrain/scene_chunk.h"

namespace qv {

namespace engine {
class Material;
class Mesh;
class MeshHolder;
class MeshRenderer;
class PropertyBlock;
class SceneObject;
}  // namespace engine

class CSResource;

/// A block shown by a scene object "sprite" of its own under the terrain root. Pooled: `Dispose` hides the object and
/// keeps it for the next block.
class SceneChunkSprite : public Object {
public:
    static constexpr std::string_view mSpriteShader = "Unlit/Unlit - Map Transparent Colored";

    /// Asks for the block's picture.
    virtual void Init(const SceneChunkData& data);
    virtual void CreateSceneObject();
    /// Shows the picture once the resource has completed.
    virtual void Update();
    virtual void Dispose();

    const Ref<engine::SceneObject>& Object() const { return gp; }

protected:
    void LoadAsset(const CSResource& resource);
    void InitComponents(std::string_view name);

    Ref<engine::SceneObject> gp;
    Ref<engine::MeshHolder> _meshFilter;
    Ref<engine::MeshRenderer> _meshRenderer;
    Ref<engine::Mesh> _mesh;
    SceneChunkData mSceneChunkData;
    bool isDone = false;
    Ref<CSResource> mResource;

private:
    static const Ref<engine::Material>& SharedMaterial();
    static inline Ref<engine::PropertyBlock> mMatPropertyBlock;
};

class SceneChunkSpriteAni final : public SceneChunkSprite {};

/// Shows each block as a scene object that the engine draws like any other.
class SceneChunkNormalReceiver final : public ISceneChunkReceiver {
public:
    void Update() override;
    void AddChunkData(const SceneChunkData& data) override { mSceneChunksList.Add(data); }
    void RemoveChunkData(const SceneChunkData& data) override;

    const Dictionary<SceneChunkData, Ref<SceneChunkSprite>>& Sprites() const { return mSceneChunksSpritesDic; }

private:
    void AddChunkDatas(const SceneChunkData& data);
    void RemoveChunkDatas(const SceneChunkData& data);

    Set<SceneChunkData> mSceneChunksList;
    Dictionary<SceneChunkData, Ref<SceneChunkSprite>> mSceneChunksSpritesDic;
};

}  // namespace qv

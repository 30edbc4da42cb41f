#pragma once

#include <array>
#include <string_view>

#include "base/dictionary.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

class CSResource;
class CSWaitFrameDeal;
class GaussianBlurEffect;

/// The persistent scene root "Scene": the world object with the terrain and the named anchors that avatars and
/// effects hang under, the main camera, and the whole-map picture. Its scale makes everything under it design pixels.
class QV_SCRIPT CSPreLoadingBase final : public engine::Component {
public:
    /// The one root, from the first entry into the main scene on.
    static inline Ref<CSPreLoadingBase> Sington;

    /// Frame-spread work queues, by the anchor they work for.
    Ref<Dictionary<Ref<engine::SceneObject>, Ref<CSWaitFrameDeal>>> AnchorToWaitDealDic =
        New<Dictionary<Ref<engine::SceneObject>, Ref<CSWaitFrameDeal>>>();
    /// A queue that the scripts set.
    Ref<CSWaitFrameDeal> WaitFrameDeal_Object;
    /// Held until `Clear`.
    Ref<CSResource> reswww;

    /// For "MainScene" only: makes the root and its camera if need be, reads the map and builds terrain and cells,
    /// then tells the scripts. Other scenes need none of it.
    static void PreLoading(const std::string& nextSceneName);
    static void CreatePreLoading();

    void CreateCamera();
    void PreLoadingProc() {
        CreateCamera();
        MakeCellData();
    }
    /// Reads the current map's file into the map buffer, then builds its terrain and cells. The terrain counts as
    /// loaded again when this returns, also when the file was missing.
    void MakeCellData();
    void CreateWorld();
    void CreateTerrain();
    /// Puts the terrain under the world and makes the anchors that are missing.
    void CreateSceneActhor();
    /// Destroys the world with all that is under it, and drops the root's references.
    static void DestroySceneObject();
    /// Drops the world, the anchors and the terrain root; the camera stays.
    void Clear();

    /// From the root's space, and from the world object's, to the world.
    engine::Vector3 TransformPoint(const engine::Vector3& position) const;
    engine::Vector3 WorldTransformPoint(const engine::Vector3& position) const;

    QV_PROPERTY const Ref<engine::SceneObject>& World() const { return mWorld; }
    QV_PROPERTY void World(const Ref<engine::SceneObject>& world) { mWorld = world; }
    QV_PROPERTY const Ref<engine::Transform>& CahceWorldTrans() const { return mCahceWorldTrans; }
    QV_PROPERTY const Ref<engine::Transform>& WorldRoot() const { return mWorldRoot; }
    QV_PROPERTY void WorldRoot(const Ref<engine::Transform>& root) { mWorldRoot = root; }
    QV_PROPERTY const Ref<engine::Transform>& TerrainAnchor() const { return mTerrainAnchor; }
    QV_PROPERTY void TerrainAnchor(const Ref<engine::Transform>& anchor) { mTerrainAnchor = anchor; }
    QV_PROPERTY const Ref<engine::Camera>& Camera() const { return mCamera; }
    QV_PROPERTY void Camera(const Ref<engine::Camera>& camera) { mCamera = camera; }
    /// The camera's blur effect, once it has one; null without a camera.
    QV_PROPERTY Ref<GaussianBlurEffect> GSEffect();
    /// Under it nothing is seen: scale 0. Made on first use.
    QV_PROPERTY Ref<engine::Transform> ScaleZeroWorld();

    // The anchors, made under the world on first use. Before there is a world each gives `ScaleZeroWorld`.
    QV_PROPERTY Ref<engine::Transform> MonsterAnchor() { return Anchor(kMonster); }
    QV_PROPERTY Ref<engine::Transform> PlayerAnchor() { return Anchor(kPlayer); }
    QV_PROPERTY Ref<engine::Transform> NpcAnchor() { return Anchor(kNpc); }
    QV_PROPERTY Ref<engine::Transform> ItemAnchor() { return Anchor(kItem); }
    QV_PROPERTY Ref<engine::Transform> PetAnchor() { return Anchor(kPet); }
    QV_PROPERTY Ref<engine::Transform> GuardActor() { return Anchor(kGuard); }
    QV_PROPERTY Ref<engine::Transform> SkillAnchor() { return Anchor(kSkill); }
    QV_PROPERTY Ref<engine::Transform> OtherAnchor() { return Anchor(kOther); }
    QV_PROPERTY Ref<engine::Transform> SkillPoolAnchor() { return Anchor(kSkillPool); }

private:
    enum AnchorKind { kMonster, kPlayer, kNpc, kItem, kPet, kGuard, kSkill, kOther, kSkillPool, kAnchorCount };
    static constexpr std::array<std::string_view, kAnchorCount> kAnchorNames{
        "MonsterAnchor", "PlayerAnchor", "NpcAnchor",   "ItemAnchor",     "PetAnchor",
        "GuardActor",    "SkillAnchor",  "OtherAnchor", "SkillPoolAnchor"};

    void OnCreated() override;
    void OnDestroyed() override;
    void DropReferences() override;

    void loadTerrainData();
    void MakeTerrainData();
    Ref<engine::Transform> Anchor(AnchorKind kind);
    Ref<engine::Transform> MakeAnchor(AnchorKind kind);

    Ref<engine::SceneObject> mWorld;
    Ref<engine::Transform> mCahceWorldTrans;
    Ref<engine::Transform> mScaleZeroWorld;
    std::array<Ref<engine::Transform>, kAnchorCount> mAnchors;
    Ref<engine::Transform> mTerrainAnchor;
    Ref<engine::Camera> mCamera;
    Ref<GaussianBlurEffect> mGSEffect;
    Ref<engine::Transform> mWorldRoot;
};

}  // namespace qv

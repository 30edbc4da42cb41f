/*
 * Builds the persistent scene root and, on each entry into the main scene, loads the map under it.
 * PreLoading drives the order: root, camera, map bytes, world and terrain, then the event to the
 * scripts. The root and camera are made once and reused, while the world, terrain and anchors are
 * made again after Clear has dropped them. Anchors are created on demand through Anchor, or
 * together by CreateSceneActhor. Other code reaches all of this through the static Sington.
 */
#include "scene/root/cs_pre_loading_base.h"

#include "base/numbers.h"
#include "core/events/hot_hanlder_manager.h"
#include "core/timers/cs_wait_frame_deal.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "platform/cs_constant_main.h"
#include "resources/resource_type.h"
#include "resources/update/versions.h"
#include "scene/grid/cs_cell.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/passes/gaussian_blur_effect.h"
#include "scene/passes/overlay_stack_camera.h"
#include "scene/passes/scene_render_features.h"
#include "scene/root/ui_root_cameras.h"
#include "scene/terrain/cs_terrain.h"
#include "scene/terrain/scene_chunk_util.h"
#include "scene/view/camera_control.h"
#include "scene/view/cs_scale_map_manager.h"
#include "widgets/root.h"

namespace qv {
namespace {

constexpr std::string_view kMainScene = "MainScene";
/// Only the world's own layer.
constexpr int kWorldLayers = 1 << engine::SceneObject::kDefaultLayer;
/// The terrain's depth under the world, behind all that stands on it.
constexpr float kTerrainDepth = 10000;

/// A new object under `parent` at its origin, unscaled.
Ref<engine::SceneObject> MakeChild(std::string_view name, const Ref<engine::Transform>& parent) {
    auto object = New<engine::SceneObject>(name);
    // The parent is set first because the position and scale that follow are relative to it.
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->LocalPosition(engine::Vector3(0));
    object->GetTransform()->LocalScale(engine::Vector3(1));
    return object;
}

}  // namespace

void CSPreLoadingBase::PreLoading(const std::string& nextSceneName) {
    if (nextSceneName != kMainScene) return;
    CreatePreLoading();
    Sington->CreateCamera();
    Sington->MakeCellData();
    // Sent last, so that handlers find the camera, world and terrain in place.
    HotHanlderManager::Instance()->SendEvent(HEvent::H_PreLoading);
}

void CSPreLoadingBase::CreatePreLoading() {
    // A later entry into the main scene keeps the existing root, with its scaler and camera.
    if (Sington) return;
    const auto scene = New<engine::SceneObject>("Scene");
    Sington = scene->AttachComponent<CSPreLoadingBase>();
    const auto scaler = scene->AttachComponent<widgets::Root>();
    scaler->Scaling(widgets::ScalingStyle::Constrained);
    scaler->ManualWidth(Truncate(CSConstantMain::ContentSize.x));
    scaler->ManualHeight(Truncate(CSConstantMain::ContentSize.y));
    scaler->FitWidth(true);
    scaler->FitHeight(true);
    CSScaleMapManager::Instance()->ScaleMapParent(scene->GetTransform());
    // Without this the root would go away with the scene that it was made in, and Sington with it.
    scene->KeepAcrossScenes();
}

void CSPreLoadingBase::OnCreated() {
    Sington = this;
}

void CSPreLoadingBase::OnDestroyed() {
    // A root that is no longer the current one must not clear the reference to its successor.
    if (Sington == this) Sington = nullptr;
}

void CSPreLoadingBase::DropReferences() {
    // The scripts may have dropped the dictionary; the rest is let go of all the same.
    if (AnchorToWaitDealDic) AnchorToWaitDealDic->Clear();
    WaitFrameDeal_Object = nullptr;
    reswww = nullptr;
    mAnchors = {};
    mWorld = nullptr;
    mCahceWorldTrans = nullptr;
    mScaleZeroWorld = nullptr;
    mTerrainAnchor = nullptr;
    mCamera = nullptr;
    mGSEffect = nullptr;
    mWorldRoot = nullptr;
}

void CSPreLoadingBase::CreateCamera() {
    // PreLoading calls this on each entry, so an existing camera is kept and the set-up below runs
    // once.
    if (mCamera) return;
    // The world camera joins the interface's stack, and the world's passes run for it.
    UIRootCameras::Ensure();
    SceneRenderFeatures::Install();

    const auto parent = MakeChild("CameraParent", GetTransform());
    const auto object = MakeChild("Camera", parent->GetTransform());
    object->Tag(engine::Camera::kMainTag);
    mCamera = object->AttachComponent<engine::Camera>();
    mCamera->cullingMask = kWorldLayers;
    mCamera->orthographicSize = CSConstantMain::orthographicSize;
    mCamera->nearClip = -1000;
    mCamera->farClip = 1000;
    mCamera->background = engine::Color::Black();
    object->AttachComponent<OverlayStackCamera>();
}

void CSPreLoadingBase::MakeCellData() {
    // The flag stays false until loadTerrainData ends, so code that checks it does not use a
    // half-built map.
    CSScaleMapManager::IsTerrainDataLoaded(false);
    const std::string relative = Versions::GetRelateName(CSTerrainData::GetMapRes() + ".bytes", ResourceType::MapBytes);
    // The bytes have to be in the buffer before loadTerrainData, whose steps work on the map just
    // read.
    CSTerrainData::ReadMapBytes(Versions::RelateGetPath(relative));
    loadTerrainData();
}

void CSPreLoadingBase::loadTerrainData() {
    CreateWorld();
    CreateTerrain();
    // Read before the change of parent, which may alter the local position. The x and y are then
    // put back under the world, and only the depth is replaced.
    const engine::Vector3 place = mTerrainAnchor->LocalPosition();
    mTerrainAnchor->SetParent(mCahceWorldTrans);
    mTerrainAnchor->LocalPosition({place.x, place.y, kTerrainDepth});
    mTerrainAnchor->LocalScale(engine::Vector3(1));
    MakeTerrainData();
    CameraControl::isOpnen = CSTerrainData::MapType == 0;
    CSScaleMapManager::IsTerrainDataLoaded(true);
}

void CSPreLoadingBase::MakeTerrainData() {
    // The map data is set up before the terrain is built on it.
    CSTerrainData::InitData();
    CSTerrain::Instance()->Build(mTerrainAnchor);
}

void CSPreLoadingBase::CreateWorld() {
    // A world that still exists is reused; a new one is made only after Clear or DropReferences
    // has reset `mWorld`.
    if (!Owner() || mWorld) return;
    mWorld = MakeChild("World", GetTransform());
    // Both names point to the same transform here, but the scripts can later set WorldRoot on its
    // own.
    mWorldRoot = mCahceWorldTrans = mWorld->GetTransform();
    CSCell::mapSpace = mWorldRoot;
    SceneChunkUtil::SceneChunkTerrain2 = MakeChild("Terrain2", mWorldRoot)->GetTransform();
}

void CSPreLoadingBase::CreateTerrain() {
    if (mTerrainAnchor) return;
    // Made without a parent; loadTerrainData or CreateSceneActhor hangs it under the world.
    mTerrainAnchor = New<engine::SceneObject>("Terrain")->GetTransform();
    SceneChunkUtil::SceneChunkTerrain = mTerrainAnchor;
}

void CSPreLoadingBase::CreateSceneActhor() {
    // Needs CreateWorld and CreateTerrain to have run: the terrain anchor is used unchecked, and
    // the anchors below go under the world root.
    mTerrainAnchor->SetParent(mWorldRoot);
    for (const AnchorKind kind : {kMonster, kGuard, kOther, kSkillPool, kPlayer, kNpc, kItem, kPet, kSkill}) {
        if (!mAnchors[kind]) MakeAnchor(kind);
    }
}

Ref<engine::Transform> CSPreLoadingBase::Anchor(AnchorKind kind) {
    if (mAnchors[kind]) return mAnchors[kind];
    // The fallback is not stored in `mAnchors`, so the same call gives a real anchor once there is
    // a world.
    return mWorldRoot ? MakeAnchor(kind) : ScaleZeroWorld();
}

Ref<engine::Transform> CSPreLoadingBase::MakeAnchor(AnchorKind kind) {
    return mAnchors[kind] = MakeChild(kAnchorNames[kind], mWorldRoot)->GetTransform();
}

Ref<engine::Transform> CSPreLoadingBase::ScaleZeroWorld() {
    if (!mScaleZeroWorld) {
        // It has no parent, so it does not depend on the world and Clear leaves it alone.
        mScaleZeroWorld = New<engine::SceneObject>("ScaleZeroWorld")->GetTransform();
        mScaleZeroWorld->LocalScale(engine::Vector3(0));
    }
    return mScaleZeroWorld;
}

Ref<GaussianBlurEffect> CSPreLoadingBase::GSEffect() {
    if (!mCamera) return nullptr;
    // Only a found effect is remembered. While the camera has none, each call looks again, so one
    // attached later is still picked up.
    if (!mGSEffect) mGSEffect = mCamera->Owner()->FindComponent<GaussianBlurEffect>();
    return mGSEffect;
}

engine::Vector3 CSPreLoadingBase::TransformPoint(const engine::Vector3& position) const {
    // Without a transform the position comes back unchanged.
    return GetTransform() ? GetTransform()->PointToWorld(position) : position;
}

engine::Vector3 CSPreLoadingBase::WorldTransformPoint(const engine::Vector3& position) const {
    return mCahceWorldTrans ? mCahceWorldTrans->PointToWorld(position) : position;
}

void CSPreLoadingBase::Clear() {
    // A dictionary that the scripts dropped holds no queue; the world is let go of all the same.
    if (AnchorToWaitDealDic) {
        // The queues are released while the dictionary still holds them; emptying it first would
        // leave nothing to go through.
        for (const auto& entry : *AnchorToWaitDealDic) {
            if (entry.Value) entry.Value->Release();
        }
    }
    if (WaitFrameDeal_Object) WaitFrameDeal_Object->Release();
    mWorld = nullptr;
    mWorldRoot = nullptr;
    mAnchors = {};
    mTerrainAnchor = nullptr;
    if (AnchorToWaitDealDic) AnchorToWaitDealDic->Clear();
    reswww = nullptr;
}

void CSPreLoadingBase::DestroySceneObject() {
    if (Sington && Sington->mWorldRoot) {
        // The object is reached through the root transform, so it has to be destroyed before the
        // reference is dropped. Clear then resets `mWorld`, which lets the next CreateWorld build
        // a new one.
        engine::Destroy(Sington->mWorldRoot->Owner());
        Sington->mWorldRoot = nullptr;
    }
    if (Sington) Sington->Clear();
}

}  // namespace qv

/*
 * Fetches the picture of the current map, builds the sprite object for it once, and stretches the
 * picture over the map when it arrives. Preloading starts the wait clock, releases the last
 * picture and queues the new one, whose arrival comes back through the load callback. The
 * terrain's cover separately turns the renderer off and on, and both preloading and a new picture
 * reset it to uncovered.
 */
#include "scene/view/cs_scale_map_manager.h"

#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "core/events/hot_hanlder_manager.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "resources/cs_resource_manager.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/sprite/cs_sprite.h"

namespace qv {
namespace {

constexpr float kLongestWait = 3;

// Where the picture's top left corner lies in the scene root's space: half a block in from the map's, and in depth
// between the world's objects and the terrain.
constexpr float kPictureLeft = 256;
constexpr float kPictureDown = 128;
constexpr float kPictureDepth = 12000;

}  // namespace

std::string CSScaleMapManager::GetMiniMapRes() {
    const auto names = Split(mini_map_name, '#');
    // For "a#b#c", nation 2 gives index 1 and so "b"; nations 0 and 4 fall outside the list and
    // give "a".
    const int index = WrappingSubtract(CSTerrainData::mNationID, 1);
    return std::string(names[InRange(index, names.size()) ? index : 0]);
}

void CSScaleMapManager::PreLoadingScaleMap() {
    const Ref<CSResourceManager> resources = CSResourceManager::Instance();
    if (!resources) return;
    mStartTime = engine::Time::Now();
    CreateScaleMap();
    CoveredByTerrain(false);
    // Cleared before the request, so that a callback running during it would not have its result
    // overwritten.
    isLoadedScaleMap = false;
    if (!mScaleMapPath.empty()) {
        if (const Ref<CSResource> last = resources->GetRes(mScaleMapPath)) last->IsCanBeDelete = true;
        resources->DestroyResourceInternal(mScaleMapPath, false, true, false, false);
    }
    const Ref<CSResource> picture =
        resources->AddQueue(GetMiniMapRes(), ResourceType::ScaleMap, Bind(this, &CSScaleMapManager::OnLoadedScaleMap));
    // Kept so that the next preload can release this picture by its path.
    if (picture) mScaleMapPath = picture->Path;
}

void CSScaleMapManager::CreateScaleMap() {
    // Later maps reuse the same object, sprite and material.
    if (mScaleMapGO) return;
    mScaleMapGO = New<engine::SceneObject>("ScaleMap");
    const auto uv = New<engine::SceneObject>("UV");
    uv->GetTransform()->SetParent(mScaleMapGO->GetTransform(), false);
    mScaleMap = uv->AttachComponent<CSSprite>();
    const auto material = New<engine::Material>(engine::Shader::Find(kShader));
    material->RenderQueue(kRenderQueue);
    mScaleMap->MainMaterial(material);
    // The parent is applied only here, so it must be set before the first call; setting it later
    // does not move the picture.
    if (scaleMapParent) mScaleMapGO->GetTransform()->SetParent(scaleMapParent);
}

void CSScaleMapManager::OnLoadedScaleMap(const Ref<CSResource>& res) {
    // A failed load also ends the wait, so whoever polls for the picture is not held until the
    // time limit.
    if (!res || !res->MirrorObj || !mScaleMap) {
        isLoadedScaleMap = true;
        return;
    }
    // The sprite decides afresh whether the new picture is shown.
    CoveredByTerrain(false);
    mScaleMap->Picture(res->Get<engine::Texture>());
    SetScaleMapShader();
    // An asset that is no picture has no size to stretch over the map: it is placed nowhere, and still counts as
    // loaded.
    if (const Ref<engine::Texture>& picture = mScaleMap->Picture()) {
        SetScaleMapPosition(picture->Width(), picture->Height());
    }
    isLoadedScaleMap = true;
    mScaleMap->RecalculateBounds();
    // Sent for an asset that is no picture as well, but not after a failed load.
    HotHanlderManager::Instance()->SendEvent(HEvent::Hot_ScaleMapLoadSuccess);
}

void CSScaleMapManager::SetScaleMapShader() {
    mScaleMap->SetShader(mScaleMap->MainMaterial(), engine::Color::White(), engine::Color::White());
}

void CSScaleMapManager::SetScaleMapPosition(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float scaleX = static_cast<float>(CSTerrainData::mapWidth) / w;
    const float scaleY = static_cast<float>(CSTerrainData::mapHeight) / h;
    const Ref<engine::Transform>& place = mScaleMapGO->GetTransform();
    place->LocalScale({scaleX, scaleY, 1});
    const engine::Vector3 corner{kPictureLeft, static_cast<float>(CSTerrainData::TerrainRows) * 256 - kPictureDown,
                                 kPictureDepth};
    // The position is that of the picture's centre, half its stretched size right of and below the
    // corner. A 1024 by 512 picture on a 5120 by 2560 map is scaled by 5 both ways, so its centre
    // lies 2560 to the right and 1280 down.
    place->LocalPosition(corner + engine::Vector3(scaleX * w * 0.5f, scaleY * -h * 0.5f, 0));
}

Ref<engine::MeshRenderer> CSScaleMapManager::PictureRenderer() {
    // Looked up again at each call until it is found, then kept.
    if (!mRenderer && mScaleMap && mScaleMap->Owner()) {
        mRenderer = mScaleMap->Owner()->FindComponent<engine::MeshRenderer>();
    }
    return mRenderer;
}

void CSScaleMapManager::CoveredByTerrain(bool covered) {
    mCoveredByTerrain = covered;
    const Ref<engine::MeshRenderer> renderer = PictureRenderer();
    if (!renderer) {
        mHidRenderer = false;
    } else if (covered) {
        // A repeated covering finds the renderer already disabled and leaves the mark as it is, so
        // one uncovering still restores it.
        if (renderer->Enabled()) {
            renderer->Enabled(false);
            mHidRenderer = true;
        }
    } else if (std::exchange(mHidRenderer, false)) {
        renderer->Enabled(true);
    }
}

bool CSScaleMapManager::LoadedScaleMap() {
    // Asked for at 10 seconds, the picture counts as loaded from 13 on, and the flag then stays
    // set until the next preload. A picture that arrives later is still placed by the callback.
    if (engine::Time::Now() - mStartTime >= kLongestWait) isLoadedScaleMap = true;
    return isLoadedScaleMap;
}

}  // namespace qv

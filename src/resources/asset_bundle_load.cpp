/*
 * Fetches single assets out of bundles that AssetBundleManager opens and counts. Each loader first
 * has the manager open the bundle along with its dependencies, then reads the asset from the open
 * bundle. The two loads that take a whole bundle name find it again through FindOpenOrComplain,
 * which also logs a failure.
 */
#include "resources/asset_bundle_load.h"

#include "engine/assets/bundle.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "resources/asset_bundle_manager.h"

namespace qv::AssetBundles {
namespace {

Ref<engine::Bundle> FindOpenOrComplain(const std::string& bundleName) {
    if (const auto open = AssetBundleManager::GetLoadedAssetBundle(bundleName)) return open->m_AssetBundle;
    engine::Log::Error(bundleName + " == null");
    return nullptr;
}

}  // namespace

Ref<engine::SceneObject> AssetBundleLoad::LoadUIAsset(const std::string& assetName) {
    const auto open = AssetBundleManager::LoadUIAsset(AssetBundleManager::BundleOfTemplate(assetName));
    if (open) return open->m_AssetBundle->Load<engine::SceneObject>(assetName);
    engine::Log::Error("assetBudle == null");
    return nullptr;
}

Ref<engine::EngineObject> AssetBundleLoad::PrestrainLoad(const std::string& bundleName, const std::string& resName) {
    // The result can be ignored, since the lookup on the next line finds the same table entry or
    // logs that there is none.
    AssetBundleManager::LoadUIAsset(bundleName);
    const Ref<engine::Bundle> bundle = FindOpenOrComplain(bundleName);
    return bundle ? bundle->Load(resName) : nullptr;
}

engine::Routine AssetBundleLoad::PrestrainLoadAsync(std::string bundleName, std::string resName,
                                                    Callback<void(const Ref<engine::EngineObject>&)> completed) {
    co_await AssetBundleManager::LoadUIAssetToAsync(bundleName);
    Ref<engine::EngineObject> asset;
    if (const Ref<engine::Bundle> bundle = FindOpenOrComplain(bundleName)) {
        const Ref<engine::AssetRequest> request = bundle->LoadAsync(resName);
        co_await request;
        asset = request->Result();
    }
    // Reached after a failure too, with a null asset, so the waiting caller is answered either
    // way.
    completed.InvokeIfSet(asset);
}

}  // namespace qv::AssetBundles

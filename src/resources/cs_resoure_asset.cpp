/*
 * Hands out single assets from bundle files, with one shared object for each mix of file name,
 * kind and asset name. LoadAsync finds or creates that object, takes a reference to its file
 * through CSResourceManager and queues the object in the pump. UpdateAssets drives the rest: an
 * asset waits for its file, then for the read from the bundle, then calls its handlers. Losing the
 * last reference takes an asset out of the cache at once, but a load under way ends before the
 * asset and its file are given up.
 */
#include "resources/cs_resoure_asset.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/world/application.h"
#include "resources/cs_resource_manager.h"
#include "resources/load_pump.h"

namespace qv {
namespace {

using AssetsByName = std::unordered_map<std::string, Ref<CSResoureAsset>>;
// Two kinds may each have a file of one name (a body and a weapon of one model), so a file is known by both.
using FilesByKind = std::map<int, AssetsByName>;

// Keyed by file name, then kind, then asset name.
std::unordered_map<std::string, FilesByKind> gAssetsByFile;
// Assets that lost their last reference when past PreLoading. They have left the cache and wait
// here for UpdateAssets.
std::vector<Ref<CSResoureAsset>> gUnused;
LoadPump gPump(CSResoureAsset::kMaxLoadingAssets);

/// The world's end destroys every asset and stops what it was loading, which nothing would step again.
void ForgetAssets() {
    gAssetsByFile.clear();
    gUnused.clear();
    gPump = LoadPump(CSResoureAsset::kMaxLoadingAssets);
}

Ref<CSResoureAsset> FindCached(const std::string& assetName, const std::string& bundleName, int resType) {
    const auto files = gAssetsByFile.find(bundleName);
    if (files == gAssetsByFile.end()) return nullptr;
    const auto file = files->second.find(resType);
    if (file == files->second.end()) return nullptr;
    const auto asset = file->second.find(assetName);
    return asset == file->second.end() ? nullptr : asset->second;
}

}  // namespace

Ref<CSResoureAsset> CSResoureAsset::LoadAsync(const std::string& assetName, const std::string& name, int _resType,
                                              const Handler& completed, bool relate, std::int64_t /*key*/) {
    if (!engine::Application::onQuitting.Contains(&ForgetAssets)) engine::Application::onQuitting += &ForgetAssets;
    Ref<CSResoureAsset> asset = FindCached(assetName, name, _resType);
    if (!asset) asset = gAssetsByFile[name][_resType][assetName] = New<CSResoureAsset>(assetName, name, _resType);
    // Later requests reuse the file, so two requests raise Count by 2 but take one file reference.
    // The file gets no handler because PollFile asks it instead.
    if (!asset->mFile) {
        asset->mFile = CSResourceManager::Instance()->AddQueue(name, _resType, {}, ResourceAssistType::None, relate);
    }
    asset->mCompleted += completed;
    asset->Load();
    return asset;
}

void CSResoureAsset::DestroyResourceAsset(const std::string& assetName, const std::string& bundleName) {
    const auto files = gAssetsByFile.find(bundleName);
    if (files == gAssetsByFile.end()) return;
    for (const auto& [kind, assets] : files->second) {
        // Returning at once matters, as the release can erase entries from the map that this loop
        // walks.
        if (assets.contains(assetName)) return DestroyResourceAsset(assetName, bundleName, kind);
    }
}

void CSResoureAsset::DestroyResourceAsset(const std::string& assetName, const std::string& bundleName, int resType) {
    // The local reference keeps the asset alive while its release takes it out of the cache.
    if (const Ref<CSResoureAsset> asset = FindCached(assetName, bundleName, resType)) asset->Release();
}

void CSResoureAsset::UpdateAssets() {
    gPump.Run();
    // The list is emptied first, so that assets still loading can be put back during the loop. One
    // that has gained a reference again just drops off the list.
    for (Ref<CSResoureAsset>& asset : std::exchange(gUnused, {})) {
        if (!asset->IsDone()) {
            gUnused.push_back(std::move(asset));
        } else if (asset->Count == 0) {
            asset->Unload();
        }
    }
}

CSResoureAsset::CSResoureAsset(std::string assetName, std::string bundleName, int resType)
    : mAssetName(std::move(assetName)), mResType(resType) {
    FileName = std::move(bundleName);
}

Ref<engine::EngineObject> CSResoureAsset::Get(const Type& type) const {
    return mAsset && type.IsInstance(*mAsset) ? mAsset : nullptr;
}

void CSResoureAsset::Load() {
    ++Count;
    gPump.Request(*this);
}

void CSResoureAsset::OnLoad() {
    // PollFile uses mFile without a check, so a missing file has to end the load here.
    if (!mFile) Finish("CSResource is null");
}

void CSResoureAsset::OnUpdate() {
    if (status == LoadableStatus::Loading) {
        PollFile();
    } else if (status == LoadableStatus::AssetLoading) {
        PollAsset();
    }
}

void CSResoureAsset::PollFile() {
    if (!mFile->IsDone()) return;
    if (mFile->error) {
        Finish(*mFile->error);
    } else if (!mFile->assetBundle) {
        Finish("assetBundle == null    name:" + mAssetName);  // A raw file, or one that has been unloaded.
    } else {
        // The request is first looked at in the next update, where PollAsset treats a null one as
        // a failure.
        mRequest = mFile->assetBundle->LoadAsync(mAssetName);
        status = LoadableStatus::AssetLoading;
    }
}

void CSResoureAsset::PollAsset() {
    if (!mRequest) {
        Finish("resRequest == null    name:" + mAssetName);
    } else if (mRequest->IsDone()) {
        mAsset = mRequest->Result();
        Finish(mAsset ? "" : "asset == null");
    }
}

// A handler that is added meanwhile belongs to the next completion.
void CSResoureAsset::OnComplete() {
    const auto handlers = mCompleted;
    mCompleted.Clear();
    handlers(this);
}

void CSResoureAsset::OnUnused() {
    // Handlers still waiting are dropped without a call. A new request for the same names then
    // creates a fresh asset.
    mCompleted.Clear();
    LeaveCache();
    if (status == LoadableStatus::PreLoading) {
        Unload();
    } else {
        gUnused.emplace_back(this);
    }
}

void CSResoureAsset::OnUnload() {
    LeaveCache();
    mRequest = nullptr;
    mAsset = nullptr;
    // mFile is emptied before the release, so a second unload cannot give up the file reference
    // again.
    const Ref<CSResource> file = std::exchange(mFile, nullptr);
    const Ref<CSResourceManager> manager = CSResourceManager::Instance();
    if (file && manager) manager->DestroyResource(file->Path);
}

void CSResoureAsset::LeaveCache() {
    // This runs at the last release and again at the unload. In between, a new request may have
    // cached a successor under the same names, and that one must stay.
    if (FindCached(mAssetName, FileName, mResType) != this) return;
    const auto files = gAssetsByFile.find(FileName);
    const auto file = files->second.find(mResType);
    file->second.erase(mAssetName);
    if (file->second.empty()) files->second.erase(file);
    if (files->second.empty()) gAssetsByFile.erase(files);
}

}  // namespace qv

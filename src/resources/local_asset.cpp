/*
 * Loads a local file in steps, one poll a frame, with the status choosing the step. A raw file
 * goes from BundleLoading straight to its bytes; a bundle is opened in BundleLoading, then its
 * first asset is read in Loading.
 */
#include "resources/local_asset.h"

#include "base/file.h"
#include "engine/assets/bundle.h"
#include "resources/update/versions.h"

namespace qv {

void LocalAsset::OnLoad() {
    // The pump has just set Loading, which `OnUpdate` would take for an asset read and fail for
    // want of a request.
    status = LoadableStatus::BundleLoading;
    if (Path.empty()) {
        Finish("don't have the resources   " + FileName);
    } else if (!isRaw) {
        mBundleRequest = engine::Bundle::OpenAsync(Path);
    } else if (!FileExists(Path)) {
        Finish("res not found :   " + Path);
    }
}

void LocalAsset::OnUpdate() {
    if (status == LoadableStatus::Loading) {
        PollAsset();
    } else if (status == LoadableStatus::BundleLoading) {
        // No bundle request means a raw file, whose existence `OnLoad` has checked.
        mBundleRequest ? PollBundle() : ReadBytes();
    }
}

void LocalAsset::OnUnload() {
    CSResource::OnUnload();
    mBundleRequest = nullptr;
    mAssetRequest = nullptr;
    // The member is cleared before the bundle is unloaded, so a second call finds nothing to
    // unload.
    if (const auto bundle = std::exchange(assetBundle, nullptr)) bundle->Unload(true);
}

void LocalAsset::ReadBytes() {
    try {
        OnLoaded(ReadFileBytes(Path));
    } catch (const std::exception& failure) {
        Finish(failure.what());
    }
}

void LocalAsset::PollBundle() {
    if (!mBundleRequest->IsDone()) return;
    assetBundle = mBundleRequest->Result();
    if (!assetBundle || Versions::IsNotGetAllAssetNames(resType)) {
        OnLoaded();
    } else if (assetBundle->AssetNames().empty()) {
        OnLoaded(Ref<engine::EngineObject>());
    } else {
        mAssetRequest = assetBundle->LoadAsync(assetBundle->AssetNames().front());
        // From the next update on, `PollAsset` takes over.
        status = LoadableStatus::Loading;
    }
}

void LocalAsset::PollAsset() {
    if (!mAssetRequest) {
        Finish("resRequest == null    name:" + relatePath);
    } else if (mAssetRequest->IsDone()) {
        OnLoaded(mAssetRequest->Result());
    }
}

}  // namespace qv

/*
 * Turns resource lists into update stages that poll an asset or compare rows, one step a frame.
 * `InitializeVersions` puts a local list in use, and `UpdateVersions` gets the server's list but
 * puts it in use only on `Override`. `GetDownloadSize` needs both lists, so it runs between those
 * two.
 */
#include "resources/update/list_operations.h"

#include "base/scope_exit.h"
#include "resources/update/manifest_asset.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

constexpr std::string_view kNeededBeforePlay = "1";

bool HasRows(const Ref<Manifest>& list) {
    return list && list->GetResourceLists() && list->GetResourceLists()->Count() > 0;
}

}  // namespace

void InitializeVersions::OnStart() {
    mAsset = ManifestAsset::LoadAsync(Versions::ManifestName, true);
}

void InitializeVersions::OnUpdate() {
    if (!mAsset->IsDone()) return;
    // Also when the choice raises, or the item would be held for ever.
    const ScopeExit release([&] { mAsset->Release(); });
    // Comes before the error is read, since choosing the list can itself set one. After a failed
    // load it does nothing.
    mAsset->Override();
    Finish(mAsset->error.value_or(""));
}

bool UpdateVersions::changed() const {
    return mAssets && mAssets->changed();
}

void UpdateVersions::Override() {
    if (mAssets) mAssets->Override();
}

void UpdateVersions::Dispose() {
    if (mAssets) mAssets->Release();
}

Ref<Manifest> UpdateVersions::ServerList() const {
    return mAssets ? mAssets->asset() : nullptr;
}

void UpdateVersions::OnStart() {
    mAssets = ManifestAsset::LoadAsync(Versions::ManifestName, false);
}

void UpdateVersions::OnUpdate() {
    if (mAssets->IsDone()) Finish(mAssets->error.value_or(""));
}

void GetDownloadSize::OnStart() {
    // No rows means nothing to compare, so the stage succeeds with both sizes at 0.
    if (!HasRows(mServerList)) Finish();
}

void GetDownloadSize::OnUpdate() {
    if (!HasRows(Versions::Manifest)) return Finish("local assetsList is null");

    for (const auto& entry : mServerList->GetResourceLists()) {
        const Ref<TABLE::RESOURCELIST>& row = entry.Value;
        const Ref<TABLE::RESOURCELIST> local = Versions::GetResource(entry.Key);
        if (local && local->md5() == row->md5()) continue;
        if (row->resType() == kNeededBeforePlay) {
            downloadRes.push_back(row);
            totalSize += row->length();
        } else if (local) {
            // If the local row says 200 bytes and the server's 300, `deleteSize` grows by 300, the
            // size to be fetched later. A file with no local row is counted in neither sum.
            deleteRes.push_back(local);
            deleteSize += row->length();
        }
    }
    Finish();
}

}  // namespace qv

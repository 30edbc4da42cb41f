/*
 * Goes through a list of names in order, fetches the files that are absent and stores a count from
 * which the next run goes on. Check waits for the list and fills the queue; StartNextDownload then
 * takes entries until one needs a job or none is left. mDownCount starts at zero in a run, and
 * saving adds it to the count that was loaded.
 */
#include "resources/update/game_back_down_versions.h"

#include "base/file.h"
#include "resources/update/download.h"
#include "resources/update/game_res_manifest.h"
#include "resources/update/manifest.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

constexpr int kEntriesPerSave = 30;

// Rows of length 0 count as present, because DownloadAsync gives no job for them.
bool IsMissing(const TABLE::RESOURCELIST& row) {
    return row.length() > 0 && !FileExists(Versions::GetDownloadDataPath(row.name()));
}

}  // namespace

std::int64_t GameBackDownVersions::GetDownSize() const {
    std::int64_t size = 0;
    for (const auto& row : mToDownload) size += row->length();
    return size;
}

void GameBackDownVersions::Override(bool isComplete) {
    if (mAssets && mAssets->status == LoadableStatus::Success) mAssets->assetVersion().Save(isComplete, mDownCount);
}

void GameBackDownVersions::Dispose() {
    if (mAssets) mAssets->Release();
}

void GameBackDownVersions::OnStart() {
    mAssets = GameResManifestAsset::LoadAsync(Versions::GameBackDownManifestName);
}

void GameBackDownVersions::OnUpdate() {
    switch (mUpdateState) {
        case UpdateState::Check: return Check();
        case UpdateState::Down:
            if (mDownload->isDone()) StartNextDownload();
            return;
        case UpdateState::Finish: Override(true); return Finish();
    }
}

void GameBackDownVersions::Check() {
    if (!mAssets->IsDone()) return;
    // If the stored progress says complete, the asset ends without reading the list, so its rows
    // must not be used.
    if (mAssets->error || mAssets->assetVersion().downComplete) return Finish(mAssets->error.value_or(""));
    if (!Versions::Manifest || !Versions::Manifest->GetResourceLists()) {
        return Finish("GameDownVersions CollectRes isnull");
    }
    CollectRows();
    StartNextDownload();
}

void GameBackDownVersions::CollectRows() {
    const std::vector<std::string>& names = mAssets->asset().rows;
    // Loading turns a negative count into 0, so the conversion cannot wrap. A count at or past the
    // end queues nothing.
    for (std::size_t i = mAssets->assetVersion().count; i < names.size(); ++i) {
        if (auto row = Versions::GetResource(names[i])) mToDownload.push_back(std::move(row));
    }
}

void GameBackDownVersions::StartNextDownload() {
    const int countBefore = mDownCount;
    mDownload = nullptr;
    while (!mDownload && !mToDownload.empty()) {
        const Ref<TABLE::RESOURCELIST> row = std::move(mToDownload.front());
        mToDownload.pop_front();
        // Files that are already there count too, since the number marks a position and not the
        // downloads made.
        ++mDownCount;
        if (IsMissing(*row)) mDownload = Download::DownloadAsync(row, AssetDownloadType::GamingDownload);
    }
    mUpdateState = mDownload ? UpdateState::Down : UpdateState::Finish;

    // Only the last mark that was passed is written: skipping a long list must not wait for the disk again and again.
    const int mark = mDownCount - mDownCount % kEntriesPerSave;
    // Going from 28 to 95 in one call gives the mark 90, which is saved once. From 31 to 32 the
    // mark stays at 30, and nothing is written.
    if (mark > countBefore) mAssets->assetVersion().Save(false, mark);
}

}  // namespace qv

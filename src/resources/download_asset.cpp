#include "resources/download_asset.h"

#include "resources/update/download.h"

namespace qv {

void DownloadAsset::OnLoad() {
    status = LoadableStatus::Downloading;
    mDownload = Download::DownloadAsync(relatePath, AssetDownloadType::GamingDownload);
    if (!mDownload) Finish("download is null    " + relatePath);
}

// The job is asked rather than listened to, because clearing the downloads ends it without calling its handlers.
void DownloadAsset::OnUpdate() {
    if (status == LoadableStatus::Downloading && mDownload && mDownload->isDone()) {
        OnDownLoaded(*std::exchange(mDownload, nullptr));
    }
    LocalAsset::OnUpdate();
}

void DownloadAsset::OnDownLoaded(const Download& job) {
    if (job.status() == DownloadStatus::Failed) {
        Finish(job.error());
    } else {
        LocalAsset::OnLoad();
    }
}

void DownloadAsset::OnUnload() {
    mDownload = nullptr;
    LocalAsset::OnUnload();
}

}  // namespace qv

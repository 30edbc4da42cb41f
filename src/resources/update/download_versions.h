#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/update/operation.h"

namespace qv {

namespace TABLE {
class RESOURCELIST;
}

class Download;
class DownloadInfo;
class GetDownloadSize;

/// Carries out what a `GetDownloadSize` found. Nothing in the download data folder changes until every new file lies
/// verified in a staging folder, and a run that fails or is killed leaves that folder for the next one.
class QV_SCRIPT DownloadVersions final : public Operation {
public:
    enum class UpdateState { Down = 0, Delete = 1, Move = 2, Finish = 3 };

    /// With nothing to do.
    DownloadVersions() = default;
    /// Leaves `size` as it is, so that it can serve another try.
    explicit DownloadVersions(const GetDownloadSize& size);

    /// Raised by every step of downloading, deleting and moving.
    Event<const Ref<DownloadVersions>&> updated;

    std::int64_t totalSize = 0;
    /// Files that an earlier run has staged count too.
    QV_PROPERTY std::int64_t downloadedBytes() const { return mDownloadedBytes; }
    QV_PROPERTY UpdateState updateState() const { return mUpdateState; }

private:
    void OnStart() override;
    void OnUpdate() override;

    void FollowDownload();
    void StartNextDownload();
    void DeleteStaleFiles();
    void MoveStagedFiles();
    /// False if the operation has ended, as a handler may make it.
    bool NotifyUpdated();

    // All three are worked off from the back.
    std::vector<Ref<TABLE::RESOURCELIST>> mToDownload;
    std::vector<Ref<TABLE::RESOURCELIST>> mToDelete;
    std::vector<Ref<DownloadInfo>> mToMove;

    UpdateState mUpdateState = UpdateState::Down;
    std::string mStagingFolder;
    Ref<Download> mDownload;
    std::int64_t mStagedBytes = 0;
    std::int64_t mDownloadedBytes = 0;
    std::string mDeleteError;
};

}  // namespace qv

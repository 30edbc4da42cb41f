/*
 * Runs an update as a state machine that OnUpdate advances: fetch into a staging folder, delete
 * stale files, move the staged ones into place, drop the folder. Downloads go one at a time, and
 * the step that finds a job ended starts the next. Deleting and moving stop when the frame is busy
 * and resume from what their lists still hold. Deletion comes before moving, so a path that is on
 * both lists ends up with the new file.
 */
#include "resources/update/download_versions.h"

#include "base/file.h"
#include "engine/world/log.h"
#include "resources/update/download.h"
#include "resources/update/list_operations.h"
#include "resources/update/resource_lists.proto.h"
#include "resources/update/start_up_digest.h"
#include "resources/update/update_disk.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

// The stack must not be empty, since back() and pop_back() are undefined on an empty vector; the
// callers' loops test for that first.
template <class T>
T Pop(std::vector<T>& stack) {
    T top = std::move(stack.back());
    stack.pop_back();
    return top;
}

}  // namespace

DownloadVersions::DownloadVersions(const GetDownloadSize& size)
    : totalSize(size.totalSize), mToDownload(size.downloadRes), mToDelete(size.deleteRes) {}

void DownloadVersions::OnStart() {
    if (mToDownload.empty() && mToDelete.empty()) return Finish();
    if (totalSize == 0) {
        for (const auto& row : mToDownload) totalSize += row->length();
    }
    mStagingFolder = Versions::GetTemporaryDir(Versions::ServerResVersion);
    StartNextDownload();
}

void DownloadVersions::OnUpdate() {
    switch (mUpdateState) {
        case UpdateState::Down: return FollowDownload();
        case UpdateState::Delete: return DeleteStaleFiles();
        case UpdateState::Move: return MoveStagedFiles();
        case UpdateState::Finish: UpdateDisk::Current().DeleteFolder(mStagingFolder); return Finish();
    }
}

void DownloadVersions::FollowDownload() {
    if (mDownload && mDownload->isDone()) {
        if (mDownload->status() == DownloadStatus::Failed) {
            // The operation ends before the handlers run, so they already see it as done.
            Finish("down error:::" + mDownload->error());
            NotifyUpdated();
            return;
        }
        // The listed size is added, not the bytes read, because a job that found a verified file
        // reads none. With files of 100 and 50 bytes and the first already staged, this step still
        // gives 100 of 150.
        mStagedBytes += mDownload->info()->size();
        StartNextDownload();
    }
    mDownloadedBytes = mStagedBytes + (mDownload ? mDownload->downloadedBytes() : 0);
    SetProgress(mDownloadedBytes, totalSize);
    if (NotifyUpdated() && !mDownload) mUpdateState = UpdateState::Delete;
}

// A file that an earlier run staged gets a job too, which checks its digest off the main thread and fetches nothing
// if that is right. Where the list gives no digest, the length has to do.
void DownloadVersions::StartNextDownload() {
    mDownload = nullptr;
    while (!mDownload && !mToDownload.empty()) {
        const Ref<TABLE::RESOURCELIST> row = Pop(mToDownload);
        const auto info = New<DownloadInfo>(*row, JoinConfined(mStagingFolder, row->name()).value_or(""));
        // Queued before the file has arrived. A failed download ends the operation before the Move
        // state, so the entry is not used then.
        mToMove.push_back(info);
        if (info->md5().empty() && FileSize(info->savePath()) == info->size()) {
            mStagedBytes += info->size();
        } else {
            mDownload = Download::DownloadAsync(*info, AssetDownloadType::PreDownload);
        }
    }
}

void DownloadVersions::DeleteStaleFiles() {
    if (!NotifyUpdated()) return;
    while (!mToDelete.empty()) {
        try {
            UpdateDisk::Current().Delete(Versions::GetDownloadDataPath(Pop(mToDelete)->name()));
        } catch (const IoError& failure) {
            // One failure does not stop the other deletions. The last message is kept and ends the
            // operation before anything is moved.
            mDeleteError = failure.Message();
        }
        // Tested after the work, so a busy frame still gets one file done per update.
        if (IsFrameBusy()) return;
    }
    if (!mDeleteError.empty()) return Finish(mDeleteError);
    mUpdateState = UpdateState::Move;
}

void DownloadVersions::MoveStagedFiles() {
    if (!NotifyUpdated()) return;
    while (!mToMove.empty()) {
        const Ref<DownloadInfo> file = Pop(mToMove);
        if (file->name() == StartUpDigest::kBundleName) StartUpDigest::Record(file->md5());
        UpdateDisk::Current().Move(file->savePath(), Versions::GetDownloadDataPath(file->name()));
        if (IsFrameBusy()) return;
    }
    mUpdateState = UpdateState::Finish;
}

bool DownloadVersions::NotifyUpdated() {
    engine::RaiseLogged(updated, Ref<DownloadVersions>(this));
    return !IsDone();
}

}  // namespace qv

/*
 * Carries out one download on a thread of its own. Start launches Run, which repeats Attempt until
 * it succeeds, fails for good or has no retries left; Attempt clears the save path, and Fetch
 * streams the body to a partial file, checks it and moves it into place. The result is set only in
 * End, where the first call wins, so a cancel and a finishing thread cannot overwrite each other.
 */
#include "resources/update/download_worker.h"

#include <fmt/core.h>

#include "base/file.h"
#include "base/md5.h"
#include "base/scope_exit.h"
#include "resources/update/stored_files.h"
#include "resources/update/update_disk.h"

namespace qv {
namespace {

constexpr std::chrono::milliseconds kTimeout{300'000};
constexpr std::chrono::milliseconds kRetryPause{100};

}  // namespace

DownloadWorker::DownloadWorker(const DownloadInfo& info, std::atomic<std::int64_t>& totalBytes)
    : mInfo(info), mTotalBytes(totalBytes) {}

DownloadWorker::~DownloadWorker() {
    // Without the cancel, Join would wait for the whole download; without Join, destroying a
    // running std::thread would terminate the program.
    Cancel();
    Join();
}

void DownloadWorker::Start(std::string partialPath, int maxRetries) {
    mHasStarted = true;
    // Cancelled while it waited for its turn: it stays failed, and fetches nothing.
    if (HasEnded()) return;
    if (mInfo.savePath().empty() || mInfo.tempUrl().empty()) {
        return End(DownloadStatus::Failed, fmt::format("'{}' has no place in the resource folders.", mInfo.name()));
    }
    mPartialPath = std::move(partialPath);
    // The stream and the status are set before the thread starts, so its function sees both, and
    // Cancel finds the stream from the main thread.
    mStream.emplace(kTimeout);
    mStatus = DownloadStatus::Progressing;
    mThread = std::thread([this, maxRetries] { Run(maxRetries); });
}

void DownloadWorker::Cancel() {
    // The result is set before the stream is cut. A read that fails because of the cut then finds
    // the job ended, so it is neither retried nor reported in place of the cancel.
    End(DownloadStatus::Failed, "User Cancel");
    if (mStream) mStream->Cancel();
}

void DownloadWorker::Join() {
    if (mThread.joinable()) mThread.join();
    mStream.reset();
}

std::string DownloadWorker::LastError() const {
    const std::lock_guard lock(mMutex);
    return mError;
}

void DownloadWorker::Run(int maxRetries) {
    // With maxRetries 3 there are at most four attempts: a failure at retries 0, 1 or 2 leads to
    // another, one at 3 ends the job.
    for (int retries = 0;; ++retries) {
        const std::optional<Failure> failure = Attempt();
        if (!failure) return End(DownloadStatus::Success);
        if (failure->isFinal || retries >= maxRetries) return End(DownloadStatus::Failed, failure->text);
        if (!PauseBeforeRetry(failure->text)) return;
    }
}

std::optional<DownloadWorker::Failure> DownloadWorker::Attempt() {
    // Only the attempt's own count starts again; the shared total keeps the bytes of failed
    // attempts.
    mBytesRead = 0;
    if (HasDigest(mInfo.savePath(), mInfo.md5())) return std::nullopt;

    UpdateDisk& disk = UpdateDisk::Current();
    // One that stays is emptied by the next attempt.
    const ScopeExit dropPartialFile([&] {
        try {
            disk.Delete(mPartialPath);
        } catch (const IoError&) {
            return;
        }
    });
    // Disk and network errors become a failure that may be retried. An exception that left the
    // thread's function would terminate the program.
    try {
        disk.Delete(mInfo.savePath());
        return Fetch();
    } catch (const std::exception& error) {
        return Failure{fmt::format("url:{}   message：{}", mInfo.url(), error.what())};
    }
}

std::optional<DownloadWorker::Failure> DownloadWorker::Fetch() {
    mStream->Open(mInfo.url());
    // No length (read as -1) or 0 passes only where the list gives that very length; a retry would get the same.
    if (const std::int64_t announced = mStream->ContentLength().value_or(-1);
        announced < 1 && announced != mInfo.size()) {
        return Failure{.text = fmt::format("资源连接长度错误 response.ContentLength==0   url:{},  size:{}", mInfo.url(),
                                           mInfo.size()),
                       .isFinal = true};
    }

    const std::string digest = ReceiveBody();
    if (!mInfo.md5().empty() && digest != mInfo.md5()) {
        return Failure{fmt::format("url:{}  Download lenght {} mismatch to {},  DownloadDownload md5 {} mismatch to {}",
                                   mInfo.url(), BytesRead(), mInfo.size(), digest, mInfo.md5())};
    }
    if (!FileExists(mPartialPath)) return Failure{"资源下载成功，但是未保存！！localpath:" + mInfo.savePath()};
    UpdateDisk::Current().Move(mPartialPath, mInfo.savePath());
    return std::nullopt;
}

// Gives the body's digest, taken on the way so that the file need not be read back.
std::string DownloadWorker::ReceiveBody() {
    UpdateDisk& disk = UpdateDisk::Current();
    File file = disk.Create(mPartialPath);
    Md5 digest;
    for (ByteView piece = mStream->Read(); !piece.empty(); piece = mStream->Read()) {
        // Tested before writing: with 100 bytes listed, 90 read and a piece of 20, the sum of 110
        // throws and the piece is not stored. This also keeps the int counter within the listed
        // size.
        if (BytesRead() + std::ssize(piece) > mInfo.size()) {
            throw InvalidDataError(fmt::format("The body is longer than the listed {} bytes.", mInfo.size()));
        }
        disk.Append(file, piece);
        digest.Add(piece);
        mBytesRead += static_cast<int>(piece.size());
        mTotalBytes += std::ssize(piece);
    }
    return digest.Finish();
}

// False if the job has been cancelled. Meanwhile the job waits, as a queued one does.
bool DownloadWorker::PauseBeforeRetry(const std::string& error) {
    std::unique_lock lock(mMutex);
    // The lock is held from this test until the status is set, so a cancel cannot come between
    // them and have its result replaced by Wait.
    if (HasEnded()) return false;
    mError = error;
    mStatus = DownloadStatus::Wait;
    // The wait releases the lock, so End can get in and wake it early. The lock is held again on
    // return, which protects the next status change in the same way.
    if (mEnded.wait_for(lock, kRetryPause, [this] { return HasEnded(); })) return false;
    mStatus = DownloadStatus::Progressing;
    return true;
}

void DownloadWorker::End(DownloadStatus status, const std::optional<std::string>& error) {
    const std::lock_guard lock(mMutex);
    if (HasEnded()) return;
    if (error) mError = *error;
    mStatus = status;
    mEnded.notify_all();
}

}  // namespace qv

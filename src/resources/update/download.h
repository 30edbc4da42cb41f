#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/event.h"
#include "resources/update/download_info.h"

namespace qv {

class DownloadWorker;

/// Why a file is fetched. All kinds share one queue.
enum class QV_SCRIPT AssetDownloadType { PreDownload = 0, BackDownload = 1, GamingDownload = 2, FailedDownload = 3 };

enum class QV_SCRIPT DownloadStatus { Wait = 0, Progressing = 1, Success = 2, Failed = 3 };

/// The job of fetching one listed file. A file reaches its place only whole and with the listed digest.
///
/// Jobs wait in request order and run on threads of their own, but everything here is for the main thread. A job that
/// has ended keeps its result for as long as anyone holds it.
class QV_SCRIPT Download final : public Object {
public:
    /// After the first attempt.
    static inline int MaxRetryTimes = 3;
    /// At the same time.
    static inline std::uint32_t MaxDownloads = 2;
    static constexpr int ReadBufferSize_Pre = 4096;
    static constexpr int ReadBufferSize_Game = 1024;

    /// Into the download data folder. Null if the list in use has no such row, or one of length 0.
    static Ref<Download> DownloadAsync(const std::string& relatePath, AssetDownloadType downType);
    static Ref<Download> DownloadAsync(const Ref<TABLE::RESOURCELIST>& row, AssetDownloadType downType);
    /// The job that is already waiting or running for the same URL and save path, or else a new one.
    static Ref<Download> DownloadAsync(DownloadInfo& info, AssetDownloadType downType);

    /// The nominal read size of a kind. Jobs take the body in the pieces in which it arrives.
    static int DownloadTypeGetSize(AssetDownloadType downType);
    /// The bytes that were read in the last sample, of a little over a second.
    QV_PROPERTY static std::int64_t TotalBandwidth();
    QV_PROPERTY static std::int64_t TotalDownloadedBytes();

    /// Starts waiting jobs, and notifies of running and ended ones. Once a frame.
    QV_NATIVE static void UpdateAll();
    /// Cancels every job and waits for its thread. No handler is called.
    static void ClearAllDownloads();

    QV_NATIVE explicit Download(DownloadInfo& info);
    ~Download() override;

    /// Raised once, by the pump that finds the job ended.
    Event<const Ref<Download>&> completed;
    /// Raised by every pump from the job's start to its end.
    Event<const Ref<Download>&> updated;

    QV_PROPERTY const Ref<DownloadInfo>& info() const { return mInfo; }
    /// `Wait` also in the pause before a retry.
    QV_PROPERTY DownloadStatus status() const;
    QV_PROPERTY bool isDone() const;
    /// Why the last failed attempt failed, even if a later one succeeded.
    QV_PROPERTY std::string error() const;
    /// Of the current attempt.
    QV_PROPERTY int downloadedBytes() const;

    /// Fails a job that has not ended. A verified file at the save path stays.
    void Cancel();
    /// Queues a job that has ended once more.
    void Retry();

private:
    class Scheduler;

    const Ref<DownloadInfo> mInfo;
    std::unique_ptr<DownloadWorker> mWorker;
    bool mIsScheduled = false;
};

}  // namespace qv

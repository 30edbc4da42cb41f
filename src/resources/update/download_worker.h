#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/http_stream.h"
#include "resources/update/download.h"

namespace qv {

/// The thread behind a `Download`: it makes the attempts, and publishes one result when the disk is in its final state.
/// Its public operations are for the main thread.
class DownloadWorker {
public:
    /// Both must outlive it. Every byte read is added to `totalBytes`.
    DownloadWorker(const DownloadInfo& info, std::atomic<std::int64_t>& totalBytes);
    ~DownloadWorker();

    /// The body is gathered at `partialPath`, which nothing else may use meanwhile.
    void Start(std::string partialPath, int maxRetries);
    /// Ends it as failed, unless it has ended. The thread follows promptly.
    void Cancel();
    /// Once it has ended: waits for the thread, and gives the connection back.
    void Join();

    /// Waiting between two attempts too.
    DownloadStatus Status() const { return mStatus; }
    bool HasStarted() const { return mHasStarted; }
    bool HasEnded() const { return Status() >= DownloadStatus::Success; }
    std::string LastError() const;
    int BytesRead() const { return mBytesRead; }
    /// Empty until it has started.
    const std::string& PartialPath() const { return mPartialPath; }

private:
    struct Failure {
        std::string text;
        bool isFinal = false;
    };

    void Run(int maxRetries);
    std::optional<Failure> Attempt();
    std::optional<Failure> Fetch();
    std::string ReceiveBody();
    bool PauseBeforeRetry(const std::string& error);
    void End(DownloadStatus status, const std::optional<std::string>& error = std::nullopt);

    const DownloadInfo& mInfo;
    std::atomic<std::int64_t>& mTotalBytes;
    std::string mPartialPath;
    std::optional<engine::HttpStream> mStream;
    std::atomic<int> mBytesRead = 0;

    mutable std::mutex mMutex;  // For the error, and for ending.
    std::condition_variable mEnded;
    std::atomic<DownloadStatus> mStatus = DownloadStatus::Wait;
    bool mHasStarted = false;  // Main thread only.
    std::string mError;

    std::thread mThread;
};

}  // namespace qv

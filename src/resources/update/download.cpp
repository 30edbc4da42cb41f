#include "resources/update/download.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include <fmt/core.h>

#include "engine/world/log.h"
#include "engine/world/time.h"
#include "resources/update/download_worker.h"
#include "resources/update/resource_lists.proto.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

class BandwidthMeter {
public:
    std::int64_t LastSample() const { return mLastSample; }

    void Restart(std::int64_t totalBytes) {
        mBytesBefore = totalBytes;
        mStartTime = engine::Time::RealNow();
    }

    void Measure(std::int64_t totalBytes) {
        if (engine::Time::RealNow() - mStartTime <= kSampleSeconds) return;
        mLastSample = totalBytes - mBytesBefore;
        Restart(totalBytes);
    }

private:
    static constexpr float kSampleSeconds = 1;

    std::int64_t mLastSample = 0;
    std::int64_t mBytesBefore = 0;
    float mStartTime = 0;
};

// A request joins a job only if it also wants the file in the same place: a file fetched into the update's staging
// folder is not where an on-demand load looks for it. Views into the job's own fixed info, which the map's value keeps
// alive.
struct JobKey {
    std::string_view url;
    std::string_view savePath;

    explicit JobKey(const DownloadInfo& info) : url(info.url()), savePath(info.savePath()) {}
    bool operator==(const JobKey&) const = default;
};

struct JobKeyHash {
    std::size_t operator()(const JobKey& key) const {
        const std::hash<std::string_view> hash;
        return hash(key.url) * 31 + hash(key.savePath);
    }
};

}  // namespace

/// The waiting and the running jobs.
class Download::Scheduler {
public:
    static Scheduler& Main() {
        static Scheduler scheduler;
        return scheduler;
    }

    ~Scheduler() { StopAll(); }

    Ref<Download> Request(DownloadInfo& info) {
        if (const auto same = mByKey.find(JobKey(info)); same != mByKey.end()) return same->second;
        auto job = New<Download>(info);
        Add(job);
        return job;
    }

    void Add(const Ref<Download>& job) {
        if (std::exchange(job->mIsScheduled, true)) return;
        mByKey.emplace(JobKey(*job->mInfo), job);
        mPrepared.push_back(job);
    }

    void Pump() {
        if (mProgressing.empty()) meter.Restart(totalBytes);
        while (!mPrepared.empty() && mProgressing.size() < MaxDownloads) {
            mProgressing.push_back(std::move(mPrepared.front()));
            mPrepared.pop_front();
        }
        // A copy, because a handler may clear the list.
        for (const Ref<Download>& job : std::vector(mProgressing)) {
            if (job->mIsScheduled) Tend(job);
        }
        meter.Measure(totalBytes);
    }

    void Clear() {
        StopAll();
        totalBytes = 0;
        // The work is forgotten, so is its last second.
        meter = {};
        meter.Restart(0);
    }

    std::atomic<std::int64_t> totalBytes = 0;
    BandwidthMeter meter;

private:
    void Tend(const Ref<Download>& job) {
        if (!job->mWorker->HasStarted()) job->mWorker->Start(FreePartialPath(*job->mInfo), MaxRetryTimes);
        engine::RaiseLogged(job->updated, job);
        if (job->mIsScheduled && job->isDone()) Complete(job);
    }

    // The ending keeps it apart from the cache folder's own names: a resource may be called "12", as a version is.
    std::string FreePartialPath(const DownloadInfo& info) const {
        std::string path = info.tempUrl() + ".part";
        const auto usesPath = [&](const Ref<Download>& job) { return job->mWorker->PartialPath() == path; };
        while (std::any_of(mProgressing.begin(), mProgressing.end(), usesPath)) path += '~';
        return path;
    }

    void Complete(const Ref<Download>& job) {
        // It leaves first, so that a handler which asks for the file again gets a job that is still to end.
        std::erase(mProgressing, job);
        if (const auto entry = mByKey.find(JobKey(*job->mInfo)); entry != mByKey.end() && entry->second == job) {
            mByKey.erase(entry);
        }
        const auto handlers = job->completed;
        Retire(*job);
        if (job->status() == DownloadStatus::Failed) {
            engine::Log::Error(fmt::format("Unable to download {} with error {}", job->mInfo->url(), job->error()));
        }
        engine::RaiseLogged(handlers, job);
    }

    // Waiting jobs fail too: whoever polls one would otherwise wait for a job that nothing will run.
    void StopAll() {
        mByKey.clear();
        mPrepared.insert(mPrepared.end(), mProgressing.begin(), mProgressing.end());
        mProgressing.clear();
        for (const Ref<Download>& job : std::exchange(mPrepared, {})) {
            job->Cancel();
            Retire(*job);
        }
    }

    static void Retire(Download& job) {
        job.mWorker->Join();
        job.mIsScheduled = false;
        job.completed.Clear();
        job.updated.Clear();
    }

    std::deque<Ref<Download>> mPrepared;
    std::vector<Ref<Download>> mProgressing;
    std::unordered_map<JobKey, Ref<Download>, JobKeyHash> mByKey;
};

Ref<Download> Download::DownloadAsync(const std::string& relatePath, AssetDownloadType downType) {
    return DownloadAsync(Versions::GetResource(relatePath), downType);
}

Ref<Download> Download::DownloadAsync(const Ref<TABLE::RESOURCELIST>& row, AssetDownloadType downType) {
    if (!row || row->length() == 0) return nullptr;
    return DownloadAsync(*New<DownloadInfo>(*row), downType);
}

Ref<Download> Download::DownloadAsync(DownloadInfo& info, AssetDownloadType) {
    return Scheduler::Main().Request(info);
}

int Download::DownloadTypeGetSize(AssetDownloadType downType) {
    const bool isAwaited = downType == AssetDownloadType::PreDownload || downType == AssetDownloadType::GamingDownload;
    return isAwaited ? ReadBufferSize_Pre : ReadBufferSize_Game;
}

std::int64_t Download::TotalBandwidth() {
    return Scheduler::Main().meter.LastSample();
}

std::int64_t Download::TotalDownloadedBytes() {
    return Scheduler::Main().totalBytes;
}

void Download::UpdateAll() {
    Scheduler::Main().Pump();
}

void Download::ClearAllDownloads() {
    Scheduler::Main().Clear();
}

Download::Download(DownloadInfo& info)
    : mInfo(&info), mWorker(std::make_unique<DownloadWorker>(info, Scheduler::Main().totalBytes)) {}

Download::~Download() = default;

DownloadStatus Download::status() const {
    return mWorker->Status();
}

bool Download::isDone() const {
    return mWorker->HasEnded();
}

std::string Download::error() const {
    return mWorker->LastError();
}

int Download::downloadedBytes() const {
    return mWorker->BytesRead();
}

void Download::Cancel() {
    mWorker->Cancel();
}

void Download::Retry() {
    if (!isDone()) return;
    mWorker = std::make_unique<DownloadWorker>(*mInfo, Scheduler::Main().totalBytes);
    Scheduler::Main().Add(this);
}

}  // namespace qv

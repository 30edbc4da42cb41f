#include "engine/net/http_request.h"

#include <thread>
#include <vector>

#include "base/numbers.h"
#include "base/unicode.h"
#include "engine/net/http_job.h"
#include "engine/net/http_transfer.h"

namespace qv::engine {
namespace {

class JobTransfer final : public HttpTransfer {
public:
    JobTransfer(const std::string& url, std::shared_ptr<HttpJob> job) : HttpTransfer(url), mJob(std::move(job)) {}

    bool IsOver() const { return mJob->Result() != nullptr; }

private:
    void OnBody(std::string_view bytes) override { mJob->Append(bytes); }
    void OnEnded(const std::string& error) override { mJob->Finish(error, Status()); }

    std::shared_ptr<HttpJob> mJob;
};

void ReadLocal(const std::string& url, HttpJob& job) {
    constexpr std::string_view kScheme = "file://";
    File file = File::OpenToRead(url.starts_with(kScheme) ? url.substr(kScheme.size()) : url);
    std::vector<std::uint8_t> block(64 * 1024);
    while (const std::size_t count = file.Read(block)) job.Append(AsText({block.data(), count}));
    job.Finish("");
}

const HttpJob::Outcome& OutcomeOf(const std::shared_ptr<HttpJob>& job) {
    static const HttpJob::Outcome none;
    return job && job->Result() ? *job->Result() : none;
}

}  // namespace

/// The thread that runs every request, from the first one until the program ends.
class HttpThread {
public:
    static std::shared_ptr<HttpThread> Shared() {
        static const auto thread = std::make_shared<HttpThread>();
        return thread;
    }

    ~HttpThread() {
        mStopping = true;
        Wake();
        mThread.join();
        for (const auto& transfer : mRunning) mSession.Remove(*transfer);
    }

    void Add(std::unique_ptr<JobTransfer> transfer) {
        const std::lock_guard lock(mMutex);
        mArrived.push_back(std::move(transfer));
        Wake();
    }

    void Wake() { mSession.Wake(); }

private:
    void Run() {
        while (!mStopping) {
            StartArrived();
            mSession.Work();
            DropFinished();
            mSession.Wait(std::chrono::minutes(1));
        }
    }

    void StartArrived() {
        const std::lock_guard lock(mMutex);
        for (auto& transfer : mArrived) mSession.Add(*mRunning.emplace_back(std::move(transfer)));
        mArrived.clear();
    }

    void DropFinished() {
        std::erase_if(mRunning, [this](const auto& transfer) {
            if (!transfer->IsOver()) return false;
            mSession.Remove(*transfer);
            return true;
        });
    }

    HttpSession mSession;
    std::mutex mMutex;
    std::vector<std::unique_ptr<JobTransfer>> mArrived;
    std::vector<std::unique_ptr<JobTransfer>> mRunning;
    std::atomic<bool> mStopping = false;
    std::thread mThread{[this] { Run(); }};
};

Ref<HttpRequest> HttpRequest::Get(const std::string& url) {
    return New<HttpRequest>(url);
}

Ref<HttpRequest> HttpRequest::Post(const std::string& url, const HttpForm& form) {
    Ref<HttpRequest> request = New<HttpRequest>(url);
    request->mForm = form.Encoded();
    return request;
}

Ref<HttpRequest> HttpRequest::GetLocal(const std::string& path) {
    Ref<HttpRequest> request = New<HttpRequest>(path);
    request->mIsLocal = true;
    return request;
}

HttpRequest::~HttpRequest() {
    Abort();
}

void HttpRequest::Send() {
    if (mJob) throw InvalidOperationError("The request has already been sent.");
    mJob = std::make_shared<HttpJob>(savePath, maxBodyBytes);
    try {
        if (mIsLocal) return ReadLocal(mUrl, *mJob);

        mThread = HttpThread::Shared();
        auto transfer = std::make_unique<JobTransfer>(mUrl, mJob);
        if (mForm) transfer->PostForm(*mForm);
        if (timeoutSeconds > 0) transfer->LimitTime(std::chrono::milliseconds(CeilToInt(timeoutSeconds * 1000)));
        mThread->Add(std::move(transfer));
    } catch (const IoError& error) {
        mJob->Finish(error.Message());
    }
}

void HttpRequest::Abort() {
    if (!mJob || IsDone()) return;
    mJob->Finish("The request was aborted.");
    if (mThread) mThread->Wake();
}

bool HttpRequest::IsDone() const {
    return mJob && mJob->Result();
}

std::optional<std::string> HttpRequest::Error() const {
    const std::string& error = OutcomeOf(mJob).error;
    if (error.empty()) return std::nullopt;
    return error;
}

int HttpRequest::Status() const {
    return OutcomeOf(mJob).status;
}

std::string HttpRequest::Text() const {
    return std::string(WithoutByteOrderMark(OutcomeOf(mJob).body));
}

Ref<Bytes> HttpRequest::GetBytes() const {
    return New<Bytes>(AsBytes(OutcomeOf(mJob).body));
}

}  // namespace qv::engine

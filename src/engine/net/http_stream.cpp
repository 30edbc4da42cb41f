/*
 * Feeds a body that libcurl delivers in callbacks to a caller that blocks for it. A stream borrows
 * a session for its whole life and runs one transfer at a time on it. `AwaitBytes` drives that
 * session on the calling thread, so bytes move only during `Open` and `Read`. What arrives
 * collects in `unread`, which `Read` swaps out before it lets a held transfer go on.
 */
#include "engine/net/http_stream.h"

#include <mutex>
#include <vector>

#include "base/error.h"
#include "engine/net/http_transfer.h"

namespace qv::engine {
namespace {

using Clock = std::chrono::steady_clock;

/// Lends out a session that no stream is using. It comes back with its connections still open.
std::shared_ptr<HttpSession> BorrowSession() {
    struct Shelf {
        std::mutex mutex;
        std::vector<std::unique_ptr<HttpSession>> idle;
    };
    static const auto shared = std::make_shared<Shelf>();

    // The deleter shares ownership of the shelf, so a stream that outlives the static can still
    // give its session back.
    const auto giveBack = [shelf = shared](HttpSession* session) {
        const std::lock_guard lock(shelf->mutex);
        shelf->idle.emplace_back(session);
    };
    std::unique_lock lock(shared->mutex);
    if (shared->idle.empty()) shared->idle.push_back(std::make_unique<HttpSession>());
    HttpSession* session = shared->idle.back().release();
    shared->idle.pop_back();
    lock.unlock();
    return {session, giveBack};
}

}  // namespace

class HttpStream::Transfer final : public HttpTransfer {
public:
    Transfer(HttpSession& session, const std::string& url) : HttpTransfer(url), mSession(session) {
        mSession.Add(*this);
    }
    // libcurl wants the handle out of the session before the base class frees it.
    ~Transfer() override { mSession.Remove(*this); }

    bool HasNews() const { return !unread.empty() || ended; }

    std::string unread;
    bool ended = false;
    std::string error;

private:
    /// What a reader that lags holds in memory at most, beside one piece of libcurl's.
    static constexpr std::size_t kMaxUnread = 1 << 20;

    void OnBody(std::string_view bytes) override { unread += bytes; }
    bool Full() const override { return unread.size() >= kMaxUnread; }
    void OnEnded(const std::string& text) override {
        ended = true;
        error = text;
    }

    HttpSession& mSession;
};

HttpStream::HttpStream(std::chrono::milliseconds timeout) : mTimeout(timeout), mSession(BorrowSession()) {}

HttpStream::~HttpStream() = default;

void HttpStream::Open(const std::string& url) {
    mTransfer.reset();
    mTransfer = std::make_unique<Transfer>(*mSession, url);
    AwaitBytes();
}

std::optional<std::int64_t> HttpStream::ContentLength() const {
    return Opened().ContentLength();
}

ByteView HttpStream::Read() {
    AwaitBytes();
    mHandedOut.clear();
    // The swap empties `unread` first, as `Resume` may deliver held-back bytes at once and would
    // meet a full buffer again.
    mHandedOut.swap(mTransfer->unread);
    mTransfer->Resume();
    return AsBytes(mHandedOut);
}

void HttpStream::Cancel() {
    // The flag goes first, because the woken thread tests it. A wake-up that comes just before the
    // wait still ends that wait.
    mCancelled = true;
    mSession->Wake();
}

HttpStream::Transfer& HttpStream::Opened() const {
    if (!mTransfer) throw InvalidOperationError("The stream is not open.");
    return *mTransfer;
}

// Returns with unread bytes, or at the proper end of the body.
void HttpStream::AwaitBytes() {
    const Transfer& transfer = Opened();
    const Clock::time_point deadline = Clock::now() + mTimeout;
    while (!mCancelled && !transfer.HasNews()) {
        mSession->Work();
        if (transfer.HasNews()) break;
        // Rounded up, so 0.4 ms left waits for 1 ms and does not count as a time-out yet.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) throw IoError("The request timed out.");
        mSession->Wait(left);
    }
    if (mCancelled) throw IoError("The request was cancelled.");
    // Bytes that came before a failure are handed out first; the next call raises the error.
    if (transfer.unread.empty() && !transfer.error.empty()) throw IoError(transfer.error);
}

}  // namespace qv::engine

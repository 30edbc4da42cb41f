/*
 * Runs HTTP exchanges through libcurl's multi interface. A transfer stores pointers to itself in
 * its easy handle, by which the callbacks find it again, so it must stay at one address.
 * `HttpSession::Work` drives the handles: libcurl calls `Receive`, which stops error answers and
 * passes other bodies to `OnBody`, and a finished handle then leads to `OnEnded` with the text
 * from `ErrorText`. What goes wrong while the body arrives is kept in `mBodyError` until that
 * point.
 */
#include "engine/net/http_transfer.h"

#include <utility>

#include <curl/curl.h>
#include <fmt/core.h>

#include "base/error.h"

namespace qv::engine {
namespace {

constexpr long kMaxRedirects = 16;
constexpr long kMaxConnectionsPerHost = 512;
constexpr long kReadBufferSize = 64 * 1024;

template <class T>
T* Made(T* allocation) {
    if (!allocation) throw std::bad_alloc();
    return allocation;
}

}  // namespace

struct HttpTransfer::Handle {
    // The list goes last, because the easy handle only points to it.
    ~Handle() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // libcurl's function is variadic, so the value must have the exact type that the option reads:
    // `long` for numbers, hence `1L` and the `long` constants.
    template <class T>
    void Set(CURLoption option, T value) {
        if (const CURLcode result = curl_easy_setopt(easy, option, value)) throw IoError(curl_easy_strerror(result));
    }

    CURL* easy = Made(curl_easy_init());
    curl_slist* headers = nullptr;
    char detail[CURL_ERROR_SIZE] = {};
};

HttpTransfer::HttpTransfer(const std::string& url) : mHandle(std::make_unique<Handle>()) {
    // libcurl reads a C string: without this, the URL would be cut at the NUL and another one
    // requested.
    if (url.find('\0') != std::string::npos) throw IoError("The URL holds a NUL character.");

    // Certificates and host names are verified by default, and the protocols hold for redirects too.
    mHandle->Set(CURLOPT_URL, url.c_str());
    mHandle->Set(CURLOPT_PROTOCOLS_STR, "http,https");
    mHandle->Set(CURLOPT_FOLLOWLOCATION, 1L);
    mHandle->Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    mHandle->Set(CURLOPT_NOSIGNAL, 1L);
    mHandle->Set(CURLOPT_QUICK_EXIT, 1L);  // A cancelled transfer does not wait for its name look-up.
    mHandle->Set(CURLOPT_TCP_KEEPALIVE, 1L);
    mHandle->Set(CURLOPT_BUFFERSIZE, kReadBufferSize);
    mHandle->Set(CURLOPT_ERRORBUFFER, mHandle->detail);
    mHandle->Set(CURLOPT_PRIVATE, this);
    mHandle->Set(CURLOPT_WRITEDATA, this);
    mHandle->Set(CURLOPT_WRITEFUNCTION, &Receive);
}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::PostForm(const std::string& encoded) {
    // libcurl copies the text, up to its first NUL, so the caller need not keep it.
    mHandle->Set(CURLOPT_COPYPOSTFIELDS, encoded.c_str());
    // Send a long body at once, without the round trip that asks whether the server wants it.
    mHandle->headers = Made(curl_slist_append(mHandle->headers, "Expect:"));
    mHandle->Set(CURLOPT_HTTPHEADER, mHandle->headers);
}

void HttpTransfer::LimitTime(std::chrono::milliseconds limit) {
    mHandle->Set(CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
}

int HttpTransfer::Status() const {
    long status = 0;
    curl_easy_getinfo(mHandle->easy, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::optional<std::int64_t> HttpTransfer::ContentLength() const {
    curl_off_t length = -1;
    curl_easy_getinfo(mHandle->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // libcurl gives -1 for an unknown length; 0 is a real one, for an empty body.
    if (length < 0) return std::nullopt;
    return length;
}

void HttpTransfer::Resume() {
    // Cleared before the call, since `Receive` may pause again inside it. Clearing it afterwards
    // would lose that pause, and the transfer would stay held.
    if (!std::exchange(mPaused, false)) return;
    // The held-back bytes may come through `Receive` from inside this call.
    curl_easy_pause(mHandle->easy, CURLPAUSE_CONT);
}

std::size_t HttpTransfer::Receive(char* bytes, std::size_t, std::size_t count, void* self) {
    HttpTransfer& transfer = *static_cast<HttpTransfer*>(self);
    if (transfer.mBodyError.empty() && transfer.Full()) {
        // Nothing of these bytes is taken: libcurl offers them again after `Resume`.
        transfer.mPaused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    // An exception must not unwind through libcurl's C code, so its text is kept and the return
    // value ends the transfer.
    try {
        transfer.mBodyError = transfer.StatusError();
        if (transfer.mBodyError.empty()) transfer.OnBody({bytes, count});
    } catch (const std::exception& error) {
        transfer.mBodyError = error.what();
    }
    return transfer.mBodyError.empty() ? count : CURL_WRITEFUNC_ERROR;
}

std::string HttpTransfer::StatusError() const {
    const int status = Status();
    // 204 / 100 is 2 and passes; 304 gives 3 and fails, as does 0, when no status came.
    return status / 100 == 2 ? "" : fmt::format("The server answered with HTTP status {}.", status);
}

std::string HttpTransfer::ErrorText(int result) const {
    // The kept text comes first, as libcurl itself knows just that the write callback failed.
    // After a normal end the status is tested again, because an error answer without a body does
    // not reach `Receive`.
    if (!mBodyError.empty()) return mBodyError;
    if (result == CURLE_OK) return StatusError();
    return *mHandle->detail ? mHandle->detail : curl_easy_strerror(static_cast<CURLcode>(result));
}

HttpSession::HttpSession() {
    // The static runs the global set-up once, before the first multi handle, even if two threads
    // get here together.
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
    mMulti = Made(curl_multi_init());
    curl_multi_setopt(mMulti, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
}

HttpSession::~HttpSession() {
    curl_multi_cleanup(mMulti);
}

void HttpSession::Add(HttpTransfer& transfer) {
    const CURLMcode result = curl_multi_add_handle(mMulti, transfer.mHandle->easy);
    // A refusal is reported from inside this call, so the subclass must be ready for `OnEnded` by
    // then.
    if (result != CURLM_OK) transfer.OnEnded(curl_multi_strerror(result));
}

void HttpSession::Remove(HttpTransfer& transfer) {
    curl_multi_remove_handle(mMulti, transfer.mHandle->easy);
}

void HttpSession::Work() {
    int count = 0;
    curl_multi_perform(mMulti, &count);
    while (const CURLMsg* ending = curl_multi_info_read(mMulti, &count)) {
        void* owner = nullptr;
        curl_easy_getinfo(ending->easy_handle, CURLINFO_PRIVATE, &owner);
        HttpTransfer& transfer = *static_cast<HttpTransfer*>(owner);
        transfer.OnEnded(transfer.ErrorText(ending->data.result));
    }
}

void HttpSession::Wait(std::chrono::milliseconds longest) {
    curl_multi_poll(mMulti, nullptr, 0, static_cast<int>(longest.count()), nullptr);
}

void HttpSession::Wake() {
    curl_multi_wakeup(mMulti);
}

}  // namespace qv::engine

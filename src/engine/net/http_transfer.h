#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The thin layer over libcurl that `HttpRequest` and `HttpStream` share. Not for use outside this folder.
namespace qv::engine {

/// One exchange with an http or https server. A subclass takes the body and the outcome.
class HttpTransfer {
public:
    /// Raises the I/O error for a text that cannot be a URL.
    explicit HttpTransfer(const std::string& url);
    virtual ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    void PostForm(const std::string& encoded);
    /// Limits the whole exchange; zero means no limit.
    void LimitTime(std::chrono::milliseconds limit);

    /// Lets a transfer that `Full` held back go on. From the thread that works its session.
    void Resume();

    /// 0 until the server has answered.
    int Status() const;
    std::optional<std::int64_t> ContentLength() const;

protected:
    /// Only a successful answer's body comes here. Raising an error ends the transfer with that error's text.
    virtual void OnBody(std::string_view bytes) = 0;
    /// `error` is empty after a success.
    virtual void OnEnded(const std::string& error) = 0;
    /// True holds the body back, with the connection open, until `Resume`.
    virtual bool Full() const { return false; }

private:
    friend class HttpSession;
    struct Handle;

    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* self);
    std::string StatusError() const;
    std::string ErrorText(int result) const;

    std::unique_ptr<Handle> mHandle;
    std::string mBodyError;
    bool mPaused = false;
};

/// Runs any number of transfers, and keeps their connections open for later ones. For one thread at a time.
class HttpSession {
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    /// A transfer must be removed, ended or not, before it or the session goes.
    void Add(HttpTransfer& transfer);
    void Remove(HttpTransfer& transfer);

    /// Does all that can be done without waiting. The transfers' notifications come from in here.
    void Work();
    /// Sleeps until there may be work, `Wake` is called or the time is up.
    void Wait(std::chrono::milliseconds longest);
    /// The one operation that any thread may call.
    void Wake();

private:
    void* mMulti;
};

}  // namespace qv::engine

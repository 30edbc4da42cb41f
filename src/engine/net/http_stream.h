#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace qv::engine {

class HttpSession;

/// A blocking GET from an http or https server, for worker threads. The body is handed over as it arrives, and a later
/// stream reuses the connection of an earlier one.
///
/// Every failure raises the I/O error: no connection, an error status, a body cut short, a time-out, a cancel.
class HttpStream {
public:
    /// `timeout` limits each wait for the server, not the whole download.
    explicit HttpStream(std::chrono::milliseconds timeout);
    ~HttpStream();

    /// Sends the request and waits for the body to begin. Opening again drops what is left of the previous answer.
    void Open(const std::string& url);
    /// The length that the server announced, if it did.
    std::optional<std::int64_t> ContentLength() const;
    /// The next bytes of the body, valid until the next call; empty at its end.
    ByteView Read();

    /// From any thread: makes the wait in progress, and every later `Open` and `Read`, fail at once.
    void Cancel();

private:
    class Transfer;

    Transfer& Opened() const;
    void AwaitBytes();

    const std::chrono::milliseconds mTimeout;
    const std::shared_ptr<HttpSession> mSession;
    std::unique_ptr<Transfer> mTransfer;
    std::string mHandedOut;
    std::atomic<bool> mCancelled = false;
};

}  // namespace qv::engine

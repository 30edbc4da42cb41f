#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/object.h"

namespace qv::engine {

/// What a connection reports, on the I/O thread. First comes `OnConnected` or `OnConnectFailed`; `OnDisconnected` comes
/// at most once, and last.
class TcpObserver {
public:
    virtual void OnConnected() noexcept = 0;
    virtual void OnConnectFailed() noexcept = 0;
    /// The bytes are valid during the call. Raising an error ends the connection, with `OnDisconnected`. False holds
    /// reading, and what the peer sends waits in the system's buffers, until `TcpConnection::ResumeReading`.
    virtual bool OnReceived(ByteView bytes) = 0;
    /// The peer closed, or the connection broke. Closing it from this side is not reported.
    virtual void OnDisconnected() noexcept = 0;

protected:
    ~TcpObserver() = default;
};

struct TcpEndPoint {
    std::string address;
    int port = 0;
};

/// One TCP connection, which connects and reads in the background and sends small writes without delay.
class QV_SCRIPT TcpConnection final : public Object {
public:
    /// Begins to connect. The observer must live until `Close`. An empty host or an impossible port raises the
    /// argument error.
    QV_NATIVE TcpConnection(const std::string& host, int port, std::chrono::milliseconds sendTimeout,
                            TcpObserver& observer);
    ~TcpConnection() override;

    QV_PROPERTY bool Connected() const;
    /// None while not connected.
    QV_NATIVE std::optional<TcpEndPoint> RemoteEndPoint() const;

    /// Writes on the calling thread, for at most the send time-out. False if not all was written. If only a part was,
    /// the peer could make no sense of what follows, so the connection ends, with `OnDisconnected`.
    QV_NATIVE bool Send(ByteView bytes);

    /// From any thread: reads again once the observer has held reading. It changes nothing while it has not.
    QV_NATIVE void ResumeReading();

    /// Ends the connection, or the attempt to make it. Nothing more is reported once this returns.
    // It waits for a report in progress on another thread: do not hold a lock that the observer takes.
    void Close();

private:
    class IoThread;
    class Socket;

    std::shared_ptr<IoThread> mIoThread;
    std::shared_ptr<Socket> mSocket;
};

}  // namespace qv::engine

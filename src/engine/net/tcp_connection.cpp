/*
 * Runs TCP connections on one shared Asio thread, while sends write to the descriptor on the
 * caller's thread. `Connect` looks the host up, `TryAddress` goes through its addresses until one
 * accepts, and `Begin` starts a chain in which one read leads to the next. Completions run as a
 * `GuardedStep`, under `mMutex` and only while `mObserver` is set. `Close` takes that pointer out
 * under the same lock, so just one caller gets it for a last report.
 */
#include "engine/net/tcp_connection.h"

#include <array>
#include <mutex>
#include <thread>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <poll.h>
#include <sys/socket.h>

namespace qv::engine {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kMaxPort = 65535;
constexpr std::size_t kReadSize = 16384;

/// How many of the bytes were written before the deadline or a failure.
std::size_t WriteUntil(Clock::time_point deadline, int socket, ByteView bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // `MSG_DONTWAIT` leaves the waiting to `poll`, which keeps the deadline, and
        // `MSG_NOSIGNAL` turns a broken connection into an error instead of SIGPIPE. If 60000 of
        // 100000 bytes fit, the next round offers the other 40000.
        const ssize_t count = send(socket, &bytes[written], bytes.size() - written, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count >= 0) {
            written += count;
            continue;
        }
        const bool isFull = errno == EAGAIN || errno == EINTR;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (!isFull || left.count() <= 0) break;
        pollfd room{.fd = socket, .events = POLLOUT};
        // The result does not matter: the next `send` tells room from failure.
        poll(&room, 1, static_cast<int>(left.count()));
    }
    return written;
}

}  // namespace

/// The thread that serves every connection, from the first one until the program ends.
class TcpConnection::IoThread {
public:
    static std::shared_ptr<IoThread> Shared() {
        static const auto thread = std::make_shared<IoThread>();
        return thread;
    }

    // Makes `run` return. The thread, declared last, is then joined before the context that it
    // uses goes.
    ~IoThread() { mContext.stop(); }

    asio::io_context& Context() { return mContext; }

private:
    asio::io_context mContext;
    // Without it, `run` would return as soon as no operation is outstanding.
    asio::executor_work_guard<asio::io_context::executor_type> mKeepRunning{mContext.get_executor()};
    std::jthread mThread{[this] { mContext.run(); }};
};

/// The part of a connection that its outstanding operations keep alive.
class TcpConnection::Socket : public std::enable_shared_from_this<Socket> {
public:
    Socket(asio::io_context& context, std::chrono::milliseconds sendTimeout, TcpObserver& observer)
        : mSendTimeout(sendTimeout), mObserver(&observer), mResolver(context), mSocket(context) {}

    // Not part of the constructor, because `shared_from_this` works only once a shared pointer
    // owns the object.
    void Connect(const std::string& host, int port) {
        const std::lock_guard lock(mMutex);
        mResolver.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service,
                                WhileOpen([this](std::error_code, const tcp::resolver::results_type& addresses) {
                                    // A failed look-up gives an empty list, so `TryAddress`
                                    // reports it like a host whose addresses have all failed.
                                    TryAddress(addresses.begin());
                                }));
    }

    bool Connected() const { return mConnected; }

    std::optional<TcpEndPoint> RemoteEndPoint() const {
        // `mPeer` is set before `mConnected` and stays as it is from then on, so reading it takes
        // no lock.
        if (!mConnected) return std::nullopt;
        return TcpEndPoint{mPeer.address().to_string(), mPeer.port()};
    }

    bool Send(ByteView bytes) {
        const std::lock_guard lock(mSendMutex);
        if (!mConnected) return false;
        const std::size_t written = WriteUntil(Clock::now() + mSendTimeout, mSocket.native_handle(), bytes);
        // With 400 of 1000 bytes out, the connection ends; with none out, it is left as it is and
        // the caller just gets false.
        if (written > 0 && written < bytes.size()) Break();
        return written == bytes.size();
    }

    void ResumeReading() {
        // Posted to the I/O thread, this runs after the handler that is about to set `mHeld`, so a
        // call made during `OnReceived` is not lost. The exchange keeps two calls from starting
        // two reads into one buffer.
        asio::post(mSocket.get_executor(), WhileOpen([this] {
                       if (std::exchange(mHeld, false)) Read();
                   }));
    }

    /// Gives the observer, if it was still listening, for a last report.
    TcpObserver* Close() {
        const std::lock_guard lock(mMutex);
        // Comes before the send lock: it ends a send that waits for room, which could otherwise
        // keep this waiting for the whole send time-out.
        Break();
        const std::lock_guard sendLock(mSendMutex);
        std::error_code ignored;
        mSocket.close(ignored);
        mResolver.cancel();
        return std::exchange(mObserver, nullptr);
    }

private:
    /// A completion handler that runs under the lock, and not at all after `Close`.
    template <class Step>
    struct GuardedStep {
        template <class... Results>
        void operator()(const Results&... results) {
            const std::lock_guard lock(socket->mMutex);
            if (socket->mObserver) step(results...);
        }

        // Keeps the socket alive for the raw `this` inside `step`, and its mutex until after the
        // unlocking.
        std::shared_ptr<Socket> socket;
        Step step;
    };

    template <class Step>
    GuardedStep<Step> WhileOpen(Step step) {
        return {shared_from_this(), std::move(step)};
    }

    using Address = tcp::resolver::results_type::const_iterator;

    void TryAddress(const Address& address) {
        // No address is left. `Close` cannot give null here, since the guard has just seen the
        // observer under this same lock.
        if (address == Address()) return Close()->OnConnectFailed();
        std::error_code ignored;
        // The next address may be of another family, say IPv4 after IPv6, and connecting opens a
        // closed socket anew for the right one.
        mSocket.close(ignored);
        mPeer = address->endpoint();
        mSocket.async_connect(mPeer, WhileOpen([this, address](std::error_code error) {
                                  if (error) return TryAddress(std::next(address));
                                  Begin();
                              }));
    }

    void Begin() {
        std::error_code ignored;
        mSocket.set_option(tcp::no_delay(true), ignored);
        // Set before the report, so that the observer can already send from `OnConnected`.
        mConnected = true;
        mObserver->OnConnected();
        Read();
    }

    enum class Next { Read, Hold, End };

    void Read() {
        mSocket.async_read_some(asio::buffer(mReadBuffer), WhileOpen([this](std::error_code error, std::size_t count) {
                                    const Next next = error ? Next::End : Deliver(count);
                                    if (next == Next::Read) return Read();
                                    if (next == Next::Hold) {
                                        mHeld = true;
                                        return;
                                    }
                                    // Null if the observer closed the connection itself during the
                                    // delivery; then there is nothing to report.
                                    if (TcpObserver* observer = Close()) observer->OnDisconnected();
                                }));
    }

    Next Deliver(std::size_t count) {
        try {
            return mObserver->OnReceived({mReadBuffer.data(), count}) ? Next::Read : Next::Hold;
        } catch (const std::exception&) {
            return Next::End;
        }
    }

    // Ends the outstanding read and a send that waits for room. The descriptor stays valid for both.
    void Break() {
        if (mConnected.exchange(false)) shutdown(mSocket.native_handle(), SHUT_RDWR);
    }

    const std::chrono::milliseconds mSendTimeout;

    // Recursive, because the observer may close the connection from a report.
    std::recursive_mutex mMutex;
    // Keeps the descriptor open during a send, which must not hold up reading. Taken after `mMutex`.
    std::mutex mSendMutex;

    TcpObserver* mObserver;
    tcp::resolver mResolver;
    tcp::socket mSocket;
    tcp::endpoint mPeer;
    std::atomic<bool> mConnected = false;
    // No read is outstanding, since the observer asked for none. Only the I/O thread touches it.
    bool mHeld = false;
    std::array<std::uint8_t, kReadSize> mReadBuffer;
};

TcpConnection::TcpConnection(const std::string& host, int port, std::chrono::milliseconds sendTimeout,
                             TcpObserver& observer)
    : mIoThread(IoThread::Shared()), mSocket(std::make_shared<Socket>(mIoThread->Context(), sendTimeout, observer)) {
    if (host.empty()) throw ArgumentError("The host is empty.", "host");
    if (port < 0 || port > kMaxPort) ThrowArgumentOutOfRange("port");
    mSocket->Connect(host, port);
}

TcpConnection::~TcpConnection() {
    // Outstanding operations can keep the `Socket` alive after this object, but from here on
    // without its observer.
    Close();
}

bool TcpConnection::Connected() const {
    return mSocket->Connected();
}

std::optional<TcpEndPoint> TcpConnection::RemoteEndPoint() const {
    return mSocket->RemoteEndPoint();
}

bool TcpConnection::Send(ByteView bytes) {
    return mSocket->Send(bytes);
}

void TcpConnection::ResumeReading() {
    mSocket->ResumeReading();
}

void TcpConnection::Close() {
    mSocket->Close();
}

}  // namespace qv::engine

#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// The far end of a TCP connection, played step by step by a test. It shares no code with the client under test.
namespace qv::test {

/// How long a test waits for something that should happen at once.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(20);

/// An accepted connection.
class TcpPeer {
public:
    explicit TcpPeer(int socket) : mSocket(socket) {}
    ~TcpPeer() { Close(); }
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    /// False if the client has gone.
    bool Send(std::string_view bytes);

    // These give less than was asked for if the client closes or `kPatience` runs out first.
    std::string Receive(std::size_t count);
    std::string ReceiveThrough(std::string_view terminator);

    /// Discards what arrives until the client closes. False if it does not.
    bool AwaitClose();

    void Close();
    /// From any thread: ends the connection and every wait on it.
    void Interrupt();

private:
    bool ReceiveMore();
    std::string Take(std::size_t count);

    int mSocket;
    std::string mUnread;
    bool mClientClosed = false;
};

/// Listens on a free port of 127.0.0.1.
class TcpServer {
public:
    static constexpr const char* kHost = "127.0.0.1";

    TcpServer();
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    int Port() const { return mPort; }

    /// Whether a client is waiting to be accepted, or comes within the time.
    bool HasClient(std::chrono::milliseconds within = {}) const;
    /// Raises an error if no client comes.
    TcpPeer Accept();

    /// From any thread: refuses connections from now on, and ends a wait for one.
    void Stop();

private:
    int mSocket;
    int mPort = 0;
};

}  // namespace qv::test

#include "support/tcp_peer.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv::test {
namespace {

// The script runtime's signals can interrupt any wait.
template <class Call>
auto Uninterrupted(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    return result;
}

int Checked(int result) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), "loopback socket");
    return result;
}

bool IsReadable(int socket, std::chrono::milliseconds within) {
    pollfd wanted{.fd = socket, .events = POLLIN};
    return Uninterrupted([&] { return poll(&wanted, 1, static_cast<int>(within.count())); }) > 0;
}

}  // namespace

bool TcpPeer::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = Uninterrupted([&] { return send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
        if (count < 0) return false;
        bytes.remove_prefix(count);
    }
    return true;
}

std::string TcpPeer::Receive(std::size_t count) {
    while (mUnread.size() < count) {
        if (!ReceiveMore()) break;
    }
    return Take(count);
}

std::string TcpPeer::ReceiveThrough(std::string_view terminator) {
    while (mUnread.find(terminator) == std::string::npos) {
        if (!ReceiveMore()) return Take(mUnread.size());
    }
    return Take(mUnread.find(terminator) + terminator.size());
}

bool TcpPeer::AwaitClose() {
    while (ReceiveMore()) mUnread.clear();
    return mClientClosed;
}

void TcpPeer::Close() {
    if (mSocket >= 0) close(std::exchange(mSocket, -1));
}

void TcpPeer::Interrupt() {
    shutdown(mSocket, SHUT_RDWR);
}

bool TcpPeer::ReceiveMore() {
    if (!IsReadable(mSocket, kPatience)) return false;
    char block[16384];
    const ssize_t count = recv(mSocket, block, sizeof block, 0);
    mClientClosed = count <= 0;
    if (!mClientClosed) mUnread.append(block, count);
    return !mClientClosed;
}

std::string TcpPeer::Take(std::size_t count) {
    std::string taken = mUnread.substr(0, count);
    mUnread.erase(0, count);
    return taken;
}

TcpServer::TcpServer() : mSocket(Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))) {
    // A proxy that the developer's environment names could not reach this server.
    [[maybe_unused]] static const int once = setenv("no_proxy", kHost, 1);

    const int on = 1;  // Accepted sockets inherit it, so that each send leaves by itself.
    Checked(setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on));

    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    Checked(bind(mSocket, reinterpret_cast<sockaddr*>(&address), size));
    Checked(listen(mSocket, SOMAXCONN));
    Checked(getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &size));
    mPort = ntohs(address.sin_port);
}

TcpServer::~TcpServer() {
    close(mSocket);
}

bool TcpServer::HasClient(std::chrono::milliseconds within) const {
    return IsReadable(mSocket, within);
}

TcpPeer TcpServer::Accept() {
    if (!HasClient(kPatience)) throw std::runtime_error("No client connected.");
    return TcpPeer(Checked(accept4(mSocket, nullptr, nullptr, SOCK_CLOEXEC)));
}

void TcpServer::Stop() {
    shutdown(mSocket, SHUT_RDWR);
}

}  // namespace qv::test

/*
 * Serves scripted HTTP replies from real sockets, with faults such as a cut or stalled body. One
 * thread accepts connections and gives each its own thread, which reads requests in turn, records
 * each, asks the handler and sends the reply. The recorded calls, the handler and the resume flag
 * share one mutex, and one condition variable wakes both stalled replies and tests that wait for
 * calls.
 */
#include "support/http_server.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fmt/core.h>

#include "base/file.h"
#include "base/numbers.h"
#include "base/text.h"
#include "support/tcp_peer.h"

namespace qv::test {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // For "%41b" this reads "41" as hexadecimal, adds "A", and skips ahead so that the
            // loop goes on at "b".
            plain += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::optional<HttpCall> ReceiveCall(TcpPeer& peer) {
    const std::string head = peer.ReceiveThrough(kEndOfHead);
    // A connection that ends before a blank line gives no call, which ends the loop in `Serve`.
    if (!head.ends_with(kEndOfHead)) return std::nullopt;
    const std::vector<std::string_view> lines = Split(Trim(head), "\r\n");
    const std::vector<std::string_view> words = Split(lines[0], ' ');

    HttpCall call{.method = std::string(words.at(0)), .target = std::string(words.at(1))};
    // The query is split off before unescaping, so an escaped question mark stays in the path:
    // "/a%3Fb?c=1" gives "/a?b".
    call.path = Unescape(Split(call.target, '?')[0]);
    for (const std::string_view line : std::span(lines).subspan(1)) {
        const std::size_t colon = line.find(':');
        call.headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    if (call.headers.contains("content-length")) call.body = peer.Receive(Parse<int>(call.headers["content-length"]));
    return call;
}

std::string HeadOf(const HttpReply& reply) {
    std::string head = fmt::format("HTTP/1.1 {} Status\r\n", reply.status);
    if (!reply.location.empty()) head += fmt::format("Location: {}\r\n", reply.location);
    // The announced length is that of the whole body even if `cutAfter` shortens it. With 10 bytes
    // cut after 4, the client is promised 10 and the connection closes after 4.
    head += reply.omitLength ? "Connection: close" : fmt::format("Content-Length: {}", reply.body.size());
    return head.append(kEndOfHead);
}

}  // namespace

HttpCall::Fields HttpCall::Form() const {
    Fields fields;
    if (body.empty()) return fields;
    // Plus signs become spaces before unescaping, so an escaped one survives: "1+2%2B" gives "1
    // 2+". Splitting first likewise protects escaped "&" and "=".
    const std::string spaced = ReplaceAll(body, "+", " ");
    for (const std::string_view field : Split(spaced, '&')) {
        const std::vector<std::string_view> halves = Split(field, '=');
        fields.emplace_back(Unescape(halves.at(0)), Unescape(halves.at(1)));
    }
    return fields;
}

HttpReply FileReply(const std::string& folder, const HttpCall& call) {
    const std::string path = folder + call.path;
    if (!FileExists(path)) return {.body = "Not found", .status = 404};
    return {.body = ReadFile(path)};
}

class HttpServer::State {
public:
    explicit State(Handler handler) : mHandler(std::move(handler)) {}

    ~State() {
        // The order matters. The flag is set before the listener stops, so the accept loop ends
        // instead of retrying. Joining that thread means no connection is added while the list is
        // walked. Stalled replies are then released and the peers interrupted, so that the
        // connection threads can end and be joined as the members go.
        mStopping = true;
        listener.Stop();
        mAcceptor.join();
        Resume();
        for (const auto& connection : mConnections) connection->peer.Interrupt();
    }

    void Resume() {
        const std::lock_guard lock(mutex);
        mResumed = true;
        changed.notify_all();
    }

    TcpServer listener;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<HttpCall> calls;
    std::atomic<int> connectionCount = 0;

private:
    struct Connection {
        TcpPeer peer;
        // Declared after the peer, so it is destroyed and joined first, while the peer it uses
        // still exists.
        std::jthread thread;
    };

    void AcceptAll() {
        while (!mStopping) {
            try {
                auto& connection = *mConnections.emplace_back(new Connection{listener.Accept()});
                ++connectionCount;
                connection.thread = std::jthread([this, &connection] { Serve(connection.peer); });
            } catch (const std::runtime_error&) {
                continue;  // Nobody came, or the server is stopping.
            }
        }
    }

    void Serve(TcpPeer& peer) {
        while (const std::optional<HttpCall> call = ReceiveCall(peer)) {
            const HttpReply reply = Answer(*call);
            Send(peer, reply);
            // For a reply without a length, closing is what marks the end of the body; for a cut
            // one, it is the fault itself.
            if (reply.omitLength || reply.cutAfter) break;
        }
        peer.Interrupt();
    }

    HttpReply Answer(const HttpCall& call) {
        // The handler runs under this lock, so it must not call the server's `Calls`, `AwaitCalls`
        // or `Resume`, which would deadlock.
        const std::lock_guard lock(mutex);
        calls.push_back(call);
        changed.notify_all();
        return mHandler(call);
    }

    void Send(TcpPeer& peer, const HttpReply& reply) {
        std::string_view body = std::string_view(reply.body).substr(0, reply.cutAfter.value_or(reply.body.size()));
        peer.Send(HeadOf(reply));
        // The stall counts within the body as already cut: 10 bytes with `cutAfter` 6 and
        // `stallAfter` 4 send 4, wait, then send 2. The lock is released before the rest goes out.
        if (reply.stallAfter) {
            const std::string_view first = body.substr(0, *reply.stallAfter);
            peer.Send(first);
            body.remove_prefix(first.size());
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return mResumed; });
        }
        peer.Send(body);
    }

    Handler mHandler;
    bool mResumed = false;
    std::atomic<bool> mStopping = false;
    // Held by pointer, because each thread keeps a reference to its connection while the vector
    // grows.
    std::vector<std::unique_ptr<Connection>> mConnections;
    // Must stay the last member: the thread starts in this initializer and uses the ones above.
    std::thread mAcceptor{[this] { AcceptAll(); }};
};

HttpServer::HttpServer(Handler handler) : mState(std::make_unique<State>(std::move(handler))) {}

HttpServer::HttpServer(const std::string& folder)
    : HttpServer([folder](const HttpCall& call) { return FileReply(folder, call); }) {}

HttpServer::~HttpServer() = default;

int HttpServer::Port() const {
    return mState->listener.Port();
}

std::string HttpServer::Url(std::string_view path) const {
    return fmt::format("http://{}:{}{}", TcpServer::kHost, Port(), path);
}

std::vector<HttpCall> HttpServer::Calls() const {
    return AwaitCalls(0);
}

std::vector<HttpCall> HttpServer::AwaitCalls(std::size_t count) const {
    std::unique_lock lock(mState->mutex);
    // When patience runs out, the calls so far are returned, so the caller has to check how many
    // it got. A count of 0 returns at once.
    mState->changed.wait_for(lock, kPatience, [&] { return mState->calls.size() >= count; });
    return mState->calls;
}

int HttpServer::ConnectionCount() const {
    return mState->connectionCount;
}

void HttpServer::Resume() {
    mState->Resume();
}

}  // namespace qv::test

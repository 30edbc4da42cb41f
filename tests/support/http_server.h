#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::test {

/// A request as the server saw it.
struct HttpCall {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    std::string method;
    /// As it was sent: still escaped, and with its query.
    std::string target;
    /// Unescaped, and without the query.
    std::string path;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;

    /// The body's form fields, unescaped and in order.
    Fields Form() const;
};

/// An answer, and what goes wrong with it. To pad a file, append to `body`.
struct HttpReply {
    std::string body;
    int status = 200;
    /// Where a redirect leads.
    std::string location;

    /// Announces no length: closing the connection ends the body.
    bool omitLength = false;
    /// Closes the connection after this many bytes of the body.
    std::optional<std::size_t> cutAfter;
    /// Falls silent after this many bytes of the body, until `HttpServer::Resume`.
    std::optional<std::size_t> stallAfter;
};

/// The file that the call's path names in `folder`, or status 404.
HttpReply FileReply(const std::string& folder, const HttpCall& call);

/// An HTTP server on a free loopback port, which records what it is asked.
class HttpServer {
public:
    /// Runs on the server's threads, one call at a time.
    using Handler = std::function<HttpReply(const HttpCall&)>;

    explicit HttpServer(Handler handler);
    /// Serves the files of a folder.
    explicit HttpServer(const std::string& folder);
    ~HttpServer();

    int Port() const;
    /// "http://127.0.0.1:port", followed by `path`.
    std::string Url(std::string_view path = {}) const;

    /// The calls so far. Each is recorded before it is answered.
    std::vector<HttpCall> Calls() const;
    /// The same, once there are `count` of them; fewer if they do not come.
    std::vector<HttpCall> AwaitCalls(std::size_t count) const;
    int ConnectionCount() const;

    /// Lets stalled replies go on, and later ones pass.
    void Resume();

private:
    class State;

    std::unique_ptr<State> mState;
};

}  // namespace qv::test

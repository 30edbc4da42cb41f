/*
 * Runs HttpStream against a test server that gives one scripted reply to each request. A test
 * opens the stream at the server's address, reads until an empty read marks the end, and compares
 * what came. Stalls, cuts and redirects in the reply bring about the waits and failures. The
 * stream is used from one thread at a time, except for Cancel, which comes from another thread
 * while Open is waiting.
 */
#include "engine/net/http_stream.h"

#include <thread>

#include <gmock/gmock.h>

#include "base/error.h"
#include "support/http_server.h"
#include "support/tcp_peer.h"

namespace qv::engine {
namespace {

using namespace std::chrono_literals;
using test::HttpCall;
using test::HttpReply;
using test::HttpServer;
using testing::HasSubstr;
using testing::ThrowsMessage;

HttpServer Answering(const HttpReply& reply) {
    // The handler keeps its own copy of the reply, because callers pass temporaries that are gone
    // once the server has been built.
    return HttpServer([reply](const HttpCall&) { return reply; });
}

std::string ReadToEnd(HttpStream& stream) {
    std::string body;
    // An error thrown by Read passes through to the caller, which the failure cases below rely on.
    for (auto bytes = stream.Read(); !bytes.empty(); bytes = stream.Read()) body.append(bytes.begin(), bytes.end());
    return body;
}

TEST(HttpStream, TellsTheLengthAndHandsOverTheBodyAsItArrives) {
    const std::string rest(3'000'000, 'x');
    // The server sends one byte and holds the rest until Resume, so the first Read can return
    // nothing but 'a'.
    HttpServer server = Answering({.body = "a" + rest, .stallAfter = 1});
    HttpStream stream(test::kPatience);
    stream.Open(server.Url());
    EXPECT_EQ(stream.ContentLength(), 3'000'001);
    EXPECT_THAT(stream.Read(), testing::ElementsAre('a'));
    server.Resume();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of text.
    EXPECT_TRUE(ReadToEnd(stream) == rest);
}

TEST(HttpStream, ALongBodyComesWholeInBoundedPieces) {
    std::string body(40'000'000, '\0');  // NOLINT(bugprone-string-constructor): larger than any piece, on purpose
    // The pattern repeats after 251 bytes (0, 138, 25, ...), so a piece that is lost, doubled or
    // swapped shows up unless the shift is a multiple of 251.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7919 % 251);
    HttpServer server = Answering({.body = body});
    HttpStream stream(test::kPatience);
    stream.Open(server.Url());

    std::string received;
    // The bound checked below is 2,097,152 bytes, so 40,000,000 bytes need at least 20 reads.
    std::size_t largest = 0;
    for (auto bytes = stream.Read(); !bytes.empty(); bytes = stream.Read()) {
        largest = std::max(largest, bytes.size());
        received.append(bytes.begin(), bytes.end());
    }
    EXPECT_TRUE(received == body);
    // The stream holds back what the reader has not taken, rather than gathering the whole body.
    EXPECT_LE(largest, std::size_t{2} << 20);
}

TEST(HttpStream, TellsAMissingLengthFromAnEmptyBody) {
    HttpStream stream(test::kPatience);
    const HttpServer unmeasured = Answering({.body = "body", .omitLength = true});
    stream.Open(unmeasured.Url());
    EXPECT_EQ(stream.ContentLength(), std::nullopt);
    EXPECT_EQ(ReadToEnd(stream), "body");

    const HttpServer empty = Answering({});
    // Opening the same stream again must replace the unknown length of the first reply with a
    // known length of 0.
    stream.Open(empty.Url());
    EXPECT_EQ(stream.ContentLength(), 0);
    EXPECT_EQ(ReadToEnd(stream), "");
}

TEST(HttpStream, LaterStreamsReuseTheConnection) {
    const HttpServer server = Answering({.body = "body"});
    for (int i = 0; i < 3; ++i) {
        // Each round has its own thread and stream, and the join ends both before the next round.
        // A count of 1 therefore means that the connection outlives the stream and the thread that
        // used it.
        std::jthread([&] {
            HttpStream stream(test::kPatience);
            stream.Open(server.Url());
            EXPECT_EQ(ReadToEnd(stream), "body");
        }).join();
    }
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST(HttpStream, FailuresRaiseAnErrorThatSaysWhy) {
    // Each reply is paired with text that the error must contain. Cutting 10 bytes after 4 leaves
    // 6 remaining, and "/again" gets the same redirect each time, so following it would never end.
    const std::pair<HttpReply, const char*> cases[] = {
        {{.body = "gone", .status = 404}, "404"},
        {{.status = 304}, "304"},
        {{.body = "0123456789", .cutAfter = 4}, "6 bytes remaining"},
        {{.status = 302, .location = "file:///etc/hostname"}, "\"file\" not supported"},
        {{.status = 302, .location = "ftp://127.0.0.1/"}, "\"ftp\" not supported"},
        {{.status = 302, .location = "/again"}, "redirects"},
    };
    HttpStream stream(test::kPatience);
    for (const auto& [reply, reason] : cases) {
        const HttpServer server = Answering(reply);
        // Reading belongs to the attempt, since a body that is cut short may fail after Open has
        // returned.
        const auto download = [&] {
            stream.Open(server.Url());
            ReadToEnd(stream);
        };
        EXPECT_THAT(download, ThrowsMessage<IoError>(HasSubstr(reason)));
    }
    EXPECT_THROW(stream.Open("file:///etc/hostname"), IoError);
}

TEST(HttpStream, ASilentServerTimesOut) {
    const HttpServer server = Answering({.body = "body", .stallAfter = 0});
    HttpStream stream(50ms);
    EXPECT_THAT([&] { stream.Open(server.Url()); }, ThrowsMessage<IoError>(HasSubstr("timed out")));
}

TEST(HttpStream, CancelEndsAWaitAtOnceAndForGood) {
    const HttpServer server = Answering({.body = "body", .stallAfter = 0});
    HttpStream stream(test::kPatience);
    // Declared after the server and the stream, so it is joined before either of them is
    // destroyed.
    const std::jthread canceller([&] {
        // Waiting for the request makes the cancel meet an Open that is already under way.
        server.AwaitCalls(1);
        stream.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    // The second attempt starts on a cancelled stream: it must fail the same way without reaching
    // the server, which leaves the call count at 1.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT([&] { stream.Open(server.Url()); }, ThrowsMessage<IoError>(HasSubstr("cancelled")));
    }
    // An Open that ended through its own timeout would take the whole of kPatience and fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, test::kPatience / 2);
    EXPECT_EQ(server.Calls().size(), 1u);
}

}  // namespace
}  // namespace qv::engine

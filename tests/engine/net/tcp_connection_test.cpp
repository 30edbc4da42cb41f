/*
 * Connects a TcpConnection to a test server and checks both ends: what the peer receives, and what
 * the connection reports to its observer. The reports arrive on another thread and are gathered
 * into one string, so a single comparison checks their content and their order. Tests wait for an
 * ending of that string before they go on, and to prove that nothing more was reported they bring
 * up a second connection on the same serving thread first.
 */
#include "engine/net/tcp_connection.h"

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "support/tcp_peer.h"

namespace qv::engine {
namespace {

using namespace std::chrono_literals;

/// Writes down the reports: received bytes as they are, the others in brackets. Bytes that end in "|" hold reading.
class Transcript final : public TcpObserver {
public:
    /// The transcript, once it ends with `ending`.
    std::string Through(std::string_view ending) {
        // When the wait runs out the text is returned all the same, so a missing report shows as a
        // mismatch instead of a hang. An empty ending matches at once, which makes Through("") a
        // snapshot.
        std::unique_lock lock(mMutex);
        mChanged.wait_for(lock, test::kPatience, [&] { return mText.ends_with(ending); });
        return mText;
    }

private:
    void OnConnected() noexcept override { Add("[up]"); }
    void OnConnectFailed() noexcept override { Add("[failed]"); }
    void OnDisconnected() noexcept override { Add("[down]"); }
    bool OnReceived(ByteView bytes) override {
        // Thrown before anything is added, so the "!" itself never appears in the transcript.
        if (bytes[0] == '!') throw InvalidDataError();
        Add({bytes.begin(), bytes.end()});
        return bytes.back() != '|';
    }

    void Add(const std::string& text) {
        const std::lock_guard lock(mMutex);
        mText += text;
        mChanged.notify_all();
    }

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::string mText;
};

struct TcpConnectionTest : testing::Test {
    // The observer is passed by reference. Tests declare it before the connection, so that it is
    // destroyed after their handle to the connection.
    Ref<TcpConnection> Connect(Transcript& observer, std::chrono::milliseconds sendTimeout = test::kPatience) {
        return New<TcpConnection>("localhost", server.Port(), sendTimeout, observer);
    }

    test::TcpServer server;
    Transcript transcript;
};

TEST_F(TcpConnectionTest, TalksBothWaysUntilThePeerCloses) {
    const auto connection = Connect(transcript);
    test::TcpPeer peer = server.Accept();
    peer.Send("hello");
    EXPECT_EQ(transcript.Through("hello"), "[up]hello");
    EXPECT_EQ(connection->RemoteEndPoint()->address, "127.0.0.1");
    EXPECT_EQ(connection->RemoteEndPoint()->port, server.Port());

    const std::uint8_t answer[] = {'h', 'i'};
    EXPECT_TRUE(connection->Send(answer));
    EXPECT_EQ(peer.Receive(2), "hi");

    peer.Close();
    // Once the peer's close is reported, the end point is empty and Send returns false instead of
    // throwing.
    EXPECT_EQ(transcript.Through("[down]"), "[up]hello[down]");
    EXPECT_FALSE(connection->Connected());
    EXPECT_FALSE(connection->RemoteEndPoint());
    EXPECT_FALSE(connection->Send(answer));
}

TEST_F(TcpConnectionTest, ReportsARefusalAndRejectsImpossibleEndPoints) {
    // Nothing listens on the port any more, so the attempt is refused; that arrives as a report,
    // while impossible arguments throw from the constructor.
    server.Stop();
    const auto connection = Connect(transcript);
    EXPECT_EQ(transcript.Through("[failed]"), "[failed]");
    EXPECT_THROW(New<TcpConnection>("", 80, 1s, transcript), ArgumentError);
    // Cut down to 16 bits this would be 80, a valid port, so the range must be checked before any
    // narrowing.
    EXPECT_THROW(New<TcpConnection>("localhost", 65536 + 80, 1s, transcript), ArgumentError);
}

TEST_F(TcpConnectionTest, NothingIsReportedAfterClose) {
    const auto connection = Connect(transcript);
    test::TcpPeer peer = server.Accept();
    transcript.Through("[up]");
    connection->Close();
    EXPECT_TRUE(peer.AwaitClose());

    Transcript abandoned;
    // Closing straight away races with connecting, so "[up]" may or may not have been reported.
    // The text at that moment is kept, and must not grow afterwards.
    Connect(abandoned)->Close();
    const std::string atClose = abandoned.Through("");

    // One thread serves all connections, so by the time this one is up the others have had their turn.
    Transcript later;
    const auto next = Connect(later);
    later.Through("[up]");
    EXPECT_EQ(transcript.Through(""), "[up]");
    EXPECT_EQ(abandoned.Through(""), atClose);
}

TEST_F(TcpConnectionTest, HeldReadingTakesNothingUntilResumedAndThenAll) {
    const auto connection = Connect(transcript);
    test::TcpPeer peer = server.Accept();
    peer.Send("a|");
    transcript.Through("a|");
    peer.Send("b");
    // The peer closes while "b" is still unread. The held connection must report neither, and
    // still counts as connected until reading resumes; then "b" has to come before "[down]".
    peer.Close();

    // One thread serves all connections: by the time this one is up, the held one has had its chance to read.
    Transcript later;
    const auto next = Connect(later);
    later.Through("[up]");
    EXPECT_EQ(transcript.Through(""), "[up]a|");
    EXPECT_TRUE(connection->Connected());

    connection->ResumeReading();
    EXPECT_EQ(transcript.Through("[down]"), "[up]a|b[down]");
    // Resuming a connection that has ended does nothing.
    connection->ResumeReading();
    EXPECT_EQ(transcript.Through(""), "[up]a|b[down]");
}

TEST_F(TcpConnectionTest, AnErrorOfTheObserverEndsTheConnection) {
    const auto connection = Connect(transcript);
    test::TcpPeer peer = server.Accept();
    peer.Send("!");
    // The exception thrown in OnReceived ends as an ordinary "[down]", and the peer sees the
    // connection close.
    EXPECT_EQ(transcript.Through("[down]"), "[up][down]");
    EXPECT_TRUE(peer.AwaitClose());
}

TEST_F(TcpConnectionTest, ASendThatTimesOutPartWayEndsTheConnection) {
    const auto connection = Connect(transcript, 50ms);
    // The peer is kept open but never reads, so the send cannot finish.
    const test::TcpPeer deaf = server.Accept();
    transcript.Through("[up]");
    // These 64 MiB are meant to be far more than the buffers between the two ends take, so the
    // send stops part way. The peer then has a torn message, and the connection is ended rather
    // than used further.
    EXPECT_FALSE(connection->Send(std::vector<std::uint8_t>(64 << 20)));
    EXPECT_FALSE(connection->Connected());
    EXPECT_EQ(transcript.Through("[down]"), "[up][down]");
}

}  // namespace
}  // namespace qv::engine

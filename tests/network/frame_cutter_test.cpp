/*
 * Feeds byte streams built by ServerFrame to a FrameCutter and checks which messages come out.
 * Feed appends finished frames to the caller's vector and keeps an incomplete tail inside the
 * cutter, so the outcome must not depend on where a read ends. The tests also pin down the special
 * lengths: zero drops the buffered bytes, eight is an empty payload, and lengths of one, seven or
 * above the limit throw.
 */
#include "network/frame_cutter.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "frames.h"

namespace qv {
namespace {

using test::ServerFrame;

constexpr std::uint32_t kMax = 1 << 20;

std::vector<NetworkMsg> FeedInPieces(FrameCutter& cutter, std::string_view stream, std::size_t piece) {
    std::vector<NetworkMsg> frames;
    // The last piece may be shorter, since substr stops at the end of the stream.
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        cutter.Feed(AsBytes(stream.substr(at, piece)), frames);
    }
    return frames;
}

std::string PayloadOf(const NetworkMsg& frame) {
    return {frame.data.begin(), frame.data.end()};
}

TEST(FrameCutterTest, CutsFramesInOrderWhereverTheReadsEnd) {
    std::string stream;
    // Payload sizes run from 0 to 49 bytes (i = 0 gives 0, i = 8 gives 6), so frame borders fall
    // at varying offsets within the pieces.
    for (int i = 0; i < 40; ++i) stream += ServerFrame(i + 1, std::string(i * 7 % 50, static_cast<char>('a' + i % 26)));
    // A piece of 1 splits the length field itself; 4096 exceeds the whole stream, at most 40 * 57
    // bytes, so one read then carries all 40 frames.
    for (const std::size_t piece : {1, 3, 5, 7, 11, 13, 17, 4096}) {
        SCOPED_TRACE(piece);
        FrameCutter cutter(kMax);
        const std::vector<NetworkMsg> frames = FeedInPieces(cutter, stream, piece);
        ASSERT_EQ(frames.size(), 40u);
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(frames[i].msgId, i + 1);
            // The length counts itself and the id, four bytes each, besides the payload.
            EXPECT_EQ(frames[i].length, static_cast<int>(frames[i].data.size()) + 8);
            EXPECT_EQ(PayloadOf(frames[i]), std::string(i * 7 % 50, static_cast<char>('a' + i % 26)));
        }
        EXPECT_EQ(cutter.Buffered(), 0);
    }
}

TEST(FrameCutterTest, KeepsAnUnfinishedFrameForTheNextRead) {
    FrameCutter cutter(kMax);
    const std::string frame = ServerFrame(-5, "payload");
    std::vector<NetworkMsg> frames;
    // The nine extra bytes are a full header and the first payload byte, so the cutter already
    // knows the length but must wait for the other six.
    cutter.Feed(AsBytes(frame + frame.substr(0, 9)), frames);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].msgId, -5);
    EXPECT_EQ(cutter.Buffered(), 9);
    cutter.Feed(AsBytes(frame.substr(9)), frames);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(PayloadOf(frames[1]), "payload");
}

TEST(FrameCutterTest, LengthZeroDiscardsEverythingThatHasArrived) {
    FrameCutter cutter(kMax);
    std::vector<NetworkMsg> frames;
    // The frame before the zero length is still delivered; the four zero bytes and frame 2 behind
    // them are dropped.
    cutter.Feed(AsBytes(ServerFrame(1, "a") + test::BigEndian(0) + ServerFrame(2, "b")), frames);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(cutter.Buffered(), 0);
    // What arrives later is a stream of its own.
    cutter.Feed(AsBytes(ServerFrame(3, "c")), frames);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].msgId, 3);
}

TEST(FrameCutterTest, AnEmptyPayloadIsAFrame) {
    FrameCutter cutter(kMax);
    std::vector<NetworkMsg> frames;
    cutter.Feed(AsBytes(ServerFrame(100102, "")), frames);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].data.empty());
}

TEST(FrameCutterTest, RefusesALengthThatCannotHoldTheIdOrIsTooLong) {
    struct Case {
        std::uint32_t length;
        std::size_t before;  // Bytes that arrive first, in a read of their own.
    };
    for (const Case& bad : {Case{1, 0}, Case{7, 0}, Case{7, 2}, Case{kMax + 1, 0}, Case{kMax + 1, 3}}) {
        SCOPED_TRACE(bad.length);
        FrameCutter cutter(kMax);
        const std::string stream = ServerFrame(1, "ok") + test::BigEndian(bad.length) + std::string(8, 'x');
        std::vector<NetworkMsg> frames;
        // The good frame is 10 bytes, so a `before` of 2 ends the first read at byte 12, inside
        // the bad length. With fewer than four of its bytes there, that read cannot judge it, and
        // the throw must come from the second Feed.
        const std::size_t split = ServerFrame(1, "ok").size() + bad.before;
        cutter.Feed(AsBytes(std::string_view(stream).substr(0, split)), frames);
        EXPECT_THROW(cutter.Feed(AsBytes(std::string_view(stream).substr(split)), frames), InvalidDataError);
        EXPECT_EQ(frames.size(), 1u);
    }
}

}  // namespace
}  // namespace qv

#include "network/frame_cutter.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/error.h"
#include "containers/circular_buffer.h"

namespace qv {
namespace {

constexpr int kHeaderBytes = 8;
constexpr int kLengthBytes = 4;
constexpr int kInitialRing = 16384;

std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

NetworkMsg MakeFrame(ByteView frame) {
    return {static_cast<int>(frame.size()),
            static_cast<int>(ReadBigEndian(&frame[kLengthBytes])),
            {frame.begin() + kHeaderBytes, frame.end()}};
}

}  // namespace

FrameCutter::FrameCutter(std::uint32_t maxFrameBytes)
    : mMaxFrameBytes(maxFrameBytes), mRing(New<CircularBuffer<std::uint8_t>>(kInitialRing, true)) {}

FrameCutter::~FrameCutter() = default;

int FrameCutter::Buffered() const {
    return mRing->Size();
}

void FrameCutter::Feed(ByteView bytes, std::vector<NetworkMsg>& frames) {
    std::size_t done = 0;
    // The start of a frame waits in the ring: give it the bytes that complete it, and no more, so that whole frames
    // after it are cut straight from the read.
    while (mRing->Size() > 0 && done < bytes.size()) {
        const int have = mRing->Size();
        // A length in the ring has been checked: it is whole, and not 0.
        const std::size_t wanted = have < kLengthBytes ? kLengthBytes - have : BufferedLength() - have;
        const std::size_t taken = std::min(wanted, bytes.size() - done);
        mRing->Put(bytes.subspan(done, taken));
        done += taken;
        if (!CutBuffered(frames)) return;
    }
    while (bytes.size() - done >= kLengthBytes) {
        const std::uint32_t length = ReadBigEndian(&bytes[done]);
        // Length 0 discards all that has arrived: the server's way of starting afresh.
        if (length == 0) return;
        Check(length);
        if (bytes.size() - done < length) break;
        frames.push_back(MakeFrame(bytes.subspan(done, length)));
        done += length;
    }
    mRing->Put(bytes.subspan(done));
}

bool FrameCutter::CutBuffered(std::vector<NetworkMsg>& frames) {
    while (mRing->Size() >= kLengthBytes) {
        const std::uint32_t length = BufferedLength();
        if (length == 0) {
            mRing->Clear();
            return false;
        }
        Check(length);
        if (static_cast<std::uint32_t>(mRing->Size()) < length) return true;
        std::vector<std::uint8_t> frame(length);
        mRing->Get(frame);
        frames.push_back(MakeFrame(frame));
    }
    return true;
}

std::uint32_t FrameCutter::BufferedLength() const {
    std::array<std::uint8_t, kLengthBytes> head{};
    mRing->CopyTo(0, head, 0, kLengthBytes);
    return ReadBigEndian(head.data());
}

void FrameCutter::Check(std::uint32_t length) const {
    if (length < kHeaderBytes || length > mMaxFrameBytes) {
        throw InvalidDataError(fmt::format("A frame from the server gives the length {}.", length));
    }
}

}  // namespace qv

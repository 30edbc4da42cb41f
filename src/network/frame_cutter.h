#pragma once

#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "base/object.h"
#include "network/net_info.h"

namespace qv {

template <class T>
class CircularBuffer;

/// Cuts the byte stream from the server into frames: a 4-byte big-endian length that counts itself and the id, a 4-byte
/// big-endian id, and the payload. What is left of a frame waits for the next bytes.
class FrameCutter {
public:
    /// A frame longer than `maxFrameBytes` ends the stream.
    explicit FrameCutter(std::uint32_t maxFrameBytes);
    ~FrameCutter();
    FrameCutter(const FrameCutter&) = delete;
    FrameCutter& operator=(const FrameCutter&) = delete;

    /// Appends the bytes to `frames` as the frames that they complete, in order. A length of 0 discards everything
    /// buffered. A frame too short to hold its id, or too long, raises the invalid-data error: what follows it can make
    /// no sense.
    void Feed(ByteView bytes, std::vector<NetworkMsg>& frames);

    /// How many bytes wait for the rest of their frame.
    int Buffered() const;

private:
    /// False if a length of 0 has discarded everything.
    bool CutBuffered(std::vector<NetworkMsg>& frames);
    std::uint32_t BufferedLength() const;
    void Check(std::uint32_t length) const;

    std::uint32_t mMaxFrameBytes;
    Ref<CircularBuffer<std::uint8_t>> mRing;
};

}  // namespace qv

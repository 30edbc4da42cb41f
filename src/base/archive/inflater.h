#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "base/bytes.h"

struct z_stream_s;

namespace qv {

/// Reads a raw deflate stream, one with no zlib or gzip wrapper, piece by piece.
class Inflater {
public:
    /// `deflated` must outlive the inflater.
    explicit Inflater(ByteView deflated);
    ~Inflater();

    /// Fills `target` and returns the count, which is smaller only at the end of the stream. A stream that is damaged
    /// or cut short raises the invalid-data error; what came before the damage has been written by then.
    std::size_t Read(std::span<std::uint8_t> target);

private:
    std::unique_ptr<z_stream_s> mStream;
    ByteView mUnread;
    bool mEnded = false;
};

}  // namespace qv

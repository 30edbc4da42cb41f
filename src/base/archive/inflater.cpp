/*
 * Inflates a raw deflate stream held in memory through zlib. Each `Read` carries on where the last
 * stopped: `mUnread` holds the input still to come, the zlib stream its own state, and `mEnded`
 * makes further reads return 0.
 */
#include "base/archive/inflater.h"

#include <algorithm>
#include <limits>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

#include "base/error.h"

namespace qv {
namespace {

uInt StepOver(std::size_t size) {
    // zlib counts in `uInt`, so a larger buffer is handed over in several rounds of the loop in
    // `Read`.
    return static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
}

}  // namespace

Inflater::Inflater(ByteView deflated) : mStream(std::make_unique<z_stream>()), mUnread(deflated) {
    // The negative window size tells zlib to expect no header or checksum.
    if (inflateInit2(mStream.get(), -MAX_WBITS) != Z_OK) throw std::bad_alloc();
}

Inflater::~Inflater() {
    inflateEnd(mStream.get());
}

std::size_t Inflater::Read(std::span<std::uint8_t> target) {
    std::size_t filled = 0;
    while (filled < target.size() && !mEnded) {
        mStream->next_in = mUnread.data();
        mStream->avail_in = StepOver(mUnread.size());
        mStream->next_out = target.data() + filled;
        mStream->avail_out = StepOver(target.size() - filled);
        const int status = inflate(mStream.get(), Z_NO_FLUSH);
        mUnread = mUnread.subspan(mStream->next_in - mUnread.data());
        filled = mStream->next_out - target.data();

        mEnded = status == Z_STREAM_END;
        // The loop leaves room for output, so no progress can only mean that the input has run
        // out.
        if (status == Z_BUF_ERROR) throw InvalidDataError("The deflate stream is cut short.");
        if (status != Z_OK && !mEnded) {
            throw InvalidDataError(std::string("The deflate stream is damaged: ") +
                                   (mStream->msg ? mStream->msg : zError(status)));
        }
    }
    return filled;
}

}  // namespace qv

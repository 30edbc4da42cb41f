#include "base/archive/crc32.h"

#include <zlib.h>

namespace qv {

std::uint32_t Crc32(ByteView bytes, std::uint32_t previous) {
    // zlib takes a null pointer, which an empty span may have, as a request to start over.
    if (bytes.empty()) return previous;
    return static_cast<std::uint32_t>(crc32_z(previous, bytes.data(), bytes.size()));
}

}  // namespace qv

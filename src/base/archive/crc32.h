#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace qv {

/// The checksum that zip archives use. To go on over more bytes, pass the result so far as `previous`.
std::uint32_t Crc32(ByteView bytes, std::uint32_t previous = 0);

}  // namespace qv

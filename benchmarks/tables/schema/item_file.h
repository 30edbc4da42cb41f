#pragma once

#include <cstdint>
#include <vector>

namespace qv::bench {

/// A table file of 20,000 items with the ids 1 to 20,000, written by protoc's own classes. Of the other columns,
/// `percentFilled` in a hundred have a value, chosen at random for each row.
std::vector<std::uint8_t> MakeItemFile(int percentFilled);

}  // namespace qv::bench

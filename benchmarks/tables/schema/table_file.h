#pragma once

#include <cstdint>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace qv::bench {

inline constexpr int kTableRows = 20'000;

/// A table file of 20,000 rows with the ids 1 to 20,000, written by protoc's own classes into `file`, an empty file
/// message. Of the other columns, `percentFilled` in a hundred have a value, chosen at random for each row.
std::vector<std::uint8_t> MakeTableFile(google::protobuf::Message& file, int percentFilled);

}  // namespace qv::bench

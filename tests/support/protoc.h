#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

/// What stock protoc makes of a message in its text format; it knows every .proto file under src/ and tests/.
///
///     ProtocEncode("TABLE.SHOPARRAY", R"(rows { id: 5 minShowLevel: "1#9" })")
std::vector<std::uint8_t> ProtocEncode(std::string_view messageName, std::string_view text);

/// The folder that holds src/ and tests/.
std::string SourceFolder();

}  // namespace qv::test

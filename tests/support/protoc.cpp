#include "support/protoc.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "support/temp_folder.h"

namespace qv::test {

std::vector<std::uint8_t> ProtocEncode(std::string_view messageName, std::string_view text) {
    const TempFolder folder;
    std::ofstream(folder / "text") << text;
    const std::string command =
        fmt::format("cd '{}' && protoc -Isrc -Itests --encode={} $(find src tests -name '*.proto') <'{}' >'{}'",
                    SourceFolder(), messageName, folder / "text", folder / "bytes");
    if (std::system(command.c_str()) != 0) throw std::runtime_error(fmt::format("protoc refused a {}", messageName));

    std::ifstream bytes(folder / "bytes", std::ios::binary);
    return {std::istreambuf_iterator<char>(bytes), {}};
}

std::string SourceFolder() {
    return QV_SOURCE_FOLDER;
}

}  // namespace qv::test

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

struct BundleEntry {
    std::string name;
    std::string content;
};

/// Writes a bundle behind `prefixLength` bytes of filler, making its folder if that is missing.
void WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries, int prefixLength = 0);

/// Writes a bundle whose one asset is the dependency manifest `json`: {"ui/bag": ["chart/icon"], ...}.
void WriteManifestBundle(const std::string& path, std::string_view json);

}  // namespace qv::test

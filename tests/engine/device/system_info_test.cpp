#include "engine/device/system_info.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace qv::engine {
namespace {

/// The value of the first line of a /proc file that starts with `key`, read here line by line.
std::string LineAfter(const char* path, const std::string& key) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(key)) return line.substr(key.size());
    }
    return {};
}

TEST(SystemInfoTest, TheKernelsFilesAreReadThroughToTheirValues) {
    // The resident set as the status file states it, in kB; the two readings are moments apart.
    const std::int64_t statusBytes = std::stoll(LineAfter("/proc/self/status", "VmRSS:")) * 1024;
    const std::int64_t resident = SystemInfo::processResidentBytes();
    EXPECT_GT(resident, statusBytes / 2);
    EXPECT_LT(resident, statusBytes * 2);

    // "model name\t: ...", where the processor has a name.
    const std::string model = LineAfter("/proc/cpuinfo", "model name");
    const std::size_t start = model.find_first_not_of(" \t:");
    EXPECT_EQ(SystemInfo::processorType(), start == std::string::npos ? "" : model.substr(start));

    std::string machine;
    std::getline(std::ifstream("/etc/machine-id"), machine);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), machine);
}

}  // namespace
}  // namespace qv::engine

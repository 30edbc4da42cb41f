#pragma once

#include <cstdint>
#include <string>

#include "base/script.h"

namespace qv {

/// Small services for the update of resources. Safe on any thread.
class QV_SCRIPT UtilityFrame {
public:
    UtilityFrame() = delete;

    /// As 32 lower-case hexadecimal digits; empty if the file cannot be read.
    static std::string GetMD5HashFromFile(const std::string& filePath);
    /// "1.50 KB", in units up to "GB"; "0 B" unless it is positive.
    static std::string FormatBytes(std::int64_t bytes);
    /// The folder of this platform's resources. The desktop uses the device's.
    static std::string GetPlatformName() { return "Android"; }
};

}  // namespace qv

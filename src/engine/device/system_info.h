#pragma once

#include <cstdint>
#include <string>

#include "base/script.h"

namespace qv::engine {

/// What this machine is, as far as the program can tell. A value that the machine does not report is empty or 0.
class QV_SCRIPT SystemInfo {
public:
    SystemInfo() = delete;

    /// The machine's network name.
    QV_PROPERTY static std::string deviceName();
    /// The graphics adapter; empty without a graphics device.
    QV_PROPERTY static std::string graphicsDeviceName();
    /// The physical memory, in megabytes.
    QV_PROPERTY static int systemMemorySize();
    /// The resident memory of this process, in bytes.
    QV_PROPERTY static std::int64_t processResidentBytes();
    /// A build with assertions on.
    QV_PROPERTY static bool isDevelopmentBuild();
};

}  // namespace qv::engine

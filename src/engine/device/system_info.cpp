#include "engine/device/system_info.h"

#include <cstdio>

#include <limits.h>
#include <unistd.h>

#include "engine/render/graphics.h"

namespace qv::engine {

std::string SystemInfo::deviceName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string SystemInfo::graphicsDeviceName() {
    return Graphics::DeviceName();
}

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024));
}

std::int64_t SystemInfo::processResidentBytes() {
    // The second number of statm is the resident set, in pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    long size = 0;
    long resident = 0;
    const bool read = std::fscanf(file, "%ld %ld", &size, &resident) == 2;
    std::fclose(file);
    return read ? static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
}

bool SystemInfo::isDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace qv::engine

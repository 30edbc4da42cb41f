#include "engine/device/system_info.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

#include <limits.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "base/numbers.h"
#include "base/text.h"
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

namespace {

/// The first line of a small system file, trimmed; empty when it cannot be read.
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    return std::string(Trim(line));
}

/// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(std::string_view key) {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || Trim(std::string_view(line).substr(0, colon)) != key) continue;
        return std::string(Trim(std::string_view(line).substr(colon + 1)));
    }
    return {};
}

/// The first battery that the power supply class lists, or empty.
std::filesystem::path Battery() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/power_supply", error)) {
        if (FirstLine((entry.path() / "type").c_str()) == "Battery") return entry.path();
    }
    return {};
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    return FirstLine("/etc/machine-id");
}

std::string SystemInfo::deviceModel() {
    return FirstLine("/sys/class/dmi/id/product_name");
}

std::string SystemInfo::deviceType() {
#ifdef __ANDROID__
    return "Handheld";
#else
    return "Desktop";
#endif
}

std::string SystemInfo::processorType() {
    return CpuInfo("model name");
}

int SystemInfo::processorCount() {
    return static_cast<int>(std::thread::hardware_concurrency());
}

int SystemInfo::processorFrequency() {
    const std::string text = CpuInfo("cpu MHz");
    return TryParse<int>(text.substr(0, text.find('.'))).value_or(0);
}

std::string SystemInfo::operatingSystemFamily() {
#if defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "MacOSX";
#else
    return "Other";
#endif
}

std::string SystemInfo::operatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return {};
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string SystemInfo::batteryStatus() {
    const std::filesystem::path battery = Battery();
    if (battery.empty()) return "Unknown";
    const std::string status = FirstLine((battery / "status").c_str());
    if (status == "Not charging") return "NotCharging";
    return status.empty() ? "Unknown" : status;
}

float SystemInfo::batteryLevel() {
    const std::filesystem::path battery = Battery();
    if (battery.empty()) return -1;
    const std::optional<int> percent = TryParse<int>(FirstLine((battery / "capacity").c_str()));
    return percent ? static_cast<float>(*percent) / 100 : -1;
}

bool SystemInfo::supportsAudio() {
    std::error_code error;
    return std::filesystem::exists("/dev/snd", error) || std::filesystem::exists("/proc/asound/cards", error);
}

bool SystemInfo::isDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace qv::engine

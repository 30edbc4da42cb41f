/*
 * Answers questions about the machine with system calls or by reading the small text files that
 * Linux keeps under /proc, /sys and /etc. The helpers in the unnamed namespace turn an unreadable
 * file into empty text, and the callers turn that into an empty, zero or "Unknown" answer instead
 * of an error. Nothing is cached here, so a value that changes, such as the battery's charge, is
 * current at each call.
 */
#include "engine/device/system_info.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include <limits.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "base/error.h"
#include "base/file.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/render/graphics.h"

namespace qv::engine {

std::string SystemInfo::deviceName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is held back and stays 0, so the name ends properly even if the system cuts it
    // short without a terminator.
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
    // Multiplied in 64 bits before the division: 4,194,304 pages of 4,096 bytes are 17,179,869,184
    // bytes, which gives 16,384.
    return static_cast<int>(static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024));
}

namespace {

/// A small system file's text; empty when it cannot be read.
std::string SystemFile(const std::string& path) {
    try {
        return ReadFile(path);
    } catch (const IoError&) {
        return {};
    }
}

/// The first line of a small system file, trimmed; empty when it cannot be read.
std::string FirstLine(const std::string& path) {
    const std::string text = SystemFile(path);
    // Without a newline `find` gives npos, and `substr` then takes the whole text.
    return std::string(Trim(std::string_view(text).substr(0, text.find('\n'))));
}

/// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(std::string_view key) {
    const std::string text = SystemFile("/proc/cpuinfo");
    for (const std::string_view line : Split(text, '\n')) {
        const std::size_t colon = line.find(':');
        // The whole trimmed key has to match, so "model" does not find "model name". The blank
        // lines between processors have no colon and are passed over.
        if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != key) continue;
        return std::string(Trim(line.substr(colon + 1)));
    }
    return {};
}

/// The first battery that the power supply class lists, or empty.
std::filesystem::path Battery() {
    std::error_code error;
    // With an error code given, a directory that cannot be opened yields an empty range instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/power_supply", error)) {
        if (FirstLine(entry.path() / "type") == "Battery") return entry.path();
    }
    return {};
}

}  // namespace

std::int64_t SystemInfo::processResidentBytes() {
    // The second number of statm is the resident set, in pages.
    const std::string statm = SystemFile("/proc/self/statm");
    const std::vector<std::string_view> numbers = Split(Trim(statm), ' ');
    const std::optional<std::int64_t> resident = numbers.size() > 1 ? TryParse<std::int64_t>(numbers[1]) : std::nullopt;
    // With pages of 4,096 bytes, "5000 1200 300" gives 1200 * 4096 = 4,915,200.
    return resident ? *resident * sysconf(_SC_PAGESIZE) : 0;
}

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
    // The standard library may answer 0 when it cannot tell.
    return static_cast<int>(std::thread::hardware_concurrency());
}

int SystemInfo::processorFrequency() {
    const std::string text = CpuInfo("cpu MHz");
    // Cut at the decimal point, as an integer is parsed: "2400.000" becomes 2400.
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
    const std::string status = FirstLine(battery / "status");
    // The one state that the kernel writes with a space; the others pass through as they are read.
    if (status == "Not charging") return "NotCharging";
    return status.empty() ? "Unknown" : status;
}

float SystemInfo::batteryLevel() {
    const std::filesystem::path battery = Battery();
    if (battery.empty()) return -1;
    const std::optional<int> percent = TryParse<int>(FirstLine(battery / "capacity"));
    // "87" becomes 0.87. A battery whose charge cannot be read also gives -1.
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

#include "debug/tool/debug_tool_util.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/file.h"
#include "base/text.h"
#include "engine/world/time.h"

namespace qv {
namespace {

// The names that the statistics have on a phone, and the lines of the kernel's summary that give the same numbers.
struct StatSource {
    std::string_view name;
    std::string_view line;
};
constexpr StatSource kStatSources[] = {{"summary.total-pss", "Pss:"}, {"summary.total-swap", "SwapPss:"}};

}  // namespace

std::string DebugToolUtil::GetSizeString(std::int64_t size) {
    static constexpr std::string_view kUnits[] = {"KB", "MB", "GB", "TB"};
    // Unsigned, so that the most negative size is placed by its true magnitude.
    const std::uint64_t magnitude = size < 0 ? 0 - static_cast<std::uint64_t>(size) : static_cast<std::uint64_t>(size);
    if (magnitude < 1024) return fmt::format("{} Bytes", size);
    float quotient = static_cast<float>(size) / 1024;
    std::uint64_t limit = std::uint64_t{1024} * 1024;
    std::size_t unit = 0;
    while (unit + 1 < std::size(kUnits) && magnitude >= limit) {
        quotient /= 1024;
        limit *= 1024;
        ++unit;
    }
    return fmt::format("{:.2f} {}", quotient, kUnits[unit]);
}

std::string DebugToolUtil::GetTimeTextMS(double time) {
    return fmt::format("{:.2f}", time * 1000);
}

Ref<Dictionary<std::string, std::string>> DebugToolUtil::memoryStats() {
    const float now = engine::Time::UnscaledNow();
    if (mMemoryStatus && mLastGetMemoryStatsTime >= 0 && now - mLastGetMemoryStatsTime <= GET_MEMORY_STATES_INTERVAL) {
        return mMemoryStatus;
    }
    mLastGetMemoryStatsTime = now;
    if (!mMemoryStatus) mMemoryStatus = New<Dictionary<std::string, std::string>>();
    mMemoryStatus->Clear();
    ReadMemoryStats(*mMemoryStatus);
    return mMemoryStatus;
}

void DebugToolUtil::ReadMemoryStats(Dictionary<std::string, std::string>& stats) {
    // What the kernel cannot give is left out; the map is then empty.
    std::string rollup;
    try {
        rollup = ReadFile("/proc/self/smaps_rollup");
    } catch (const IoError&) {
        return;
    }
    for (const std::string_view line : Split(rollup, '\n')) {
        for (const StatSource& source : kStatSources) {
            if (!line.starts_with(source.line)) continue;
            const std::vector<std::string_view> words = Split(Trim(line.substr(source.line.size())), ' ');
            if (!words.empty()) stats.Set(std::string(source.name), std::string(words.front()));
        }
    }
}

float DebugToolUtil::GetMemory(std::string_view /*field*/) {
    return 0;
}

float DebugToolUtil::CallMemory(std::string_view /*method*/) {
    return 0;
}

std::vector<Value> DebugToolUtil::LuaDoString(std::string_view /*chunk*/) {
    return {};
}

}  // namespace qv

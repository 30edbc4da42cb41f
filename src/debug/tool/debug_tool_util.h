#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/dictionary.h"
#include "base/value.h"

namespace qv {

/// Size and time texts, and the process's memory statistics, for the debug tool's pages. The tool has no script VM of
/// its own, so its VM entry points run nothing and report 0.
class QV_SCRIPT DebugToolUtil {
public:
    DebugToolUtil() = delete;

    static constexpr std::int64_t MB = 1048576;
    /// The statistics are read at most once in this many seconds of unscaled time.
    static constexpr float GET_MEMORY_STATES_INTERVAL = 1;
    /// The masks of a script VM's hook, with the values of its C interface.
    static constexpr int LUA_MASKCALL = 1;
    static constexpr int LUA_MASKRET = 2;
    static constexpr int LUA_MASKLINE = 4;
    static constexpr int LUA_MASKCOUNT = 8;

    /// "1023 Bytes", "1.00 KB", "-2.00 KB", "1.00 MB" and on to TB; a negative size keeps its sign.
    static std::string GetSizeString(std::int64_t size);
    static float ToMB(std::int64_t size) { return static_cast<float>(size) / MB; }
    /// The most negative size, which has no positive twin, gives the largest one.
    static std::int64_t Abs(std::int64_t size) {
        if (size == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
        return size < 0 ? -size : size;
    }
    /// Seconds as milliseconds with two decimals.
    static std::string GetTimeTextMS(double time);

    /// The process's memory statistics by name, such as "summary.total-pss" in kilobytes. Empty where the system has
    /// none; refreshed at most once a second, and otherwise the same map.
    QV_PROPERTY static Ref<Dictionary<std::string, std::string>> memoryStats();
    /// Fields of a Java memory record, which this system lacks: 0.
    static float GetMemory(std::string_view field);
    static float CallMemory(std::string_view method);

    // The tool's script VM, which does not exist here.

    /// Runs nothing and gives nothing.
    static std::vector<Value> LuaDoString(std::string_view chunk);
    static void LuaGC() {}
    static float GetLuaMemoryMB() { return 0; }
    static int GetLuaDestroyedObjectCount() { return 0; }
    static int GetLuaTotalObjectCount() { return 0; }
    QV_PROPERTY static int luaGCPause() { return 0; }
    QV_PROPERTY static void luaGCPause(int /*value*/) {}
    QV_PROPERTY static int luaGCStepmul() { return 0; }
    QV_PROPERTY static void luaGCStepmul(int /*value*/) {}

private:
    static void ReadMemoryStats(Dictionary<std::string, std::string>& stats);

    static inline float mLastGetMemoryStatsTime = -1;
    static inline Ref<Dictionary<std::string, std::string>> mMemoryStatus;
};

}  // namespace qv

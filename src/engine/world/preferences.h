#pragma once

#include <string>
#include <string_view>

#include "base/script.h"

namespace qv::engine {

/// Small values by key that last from run to run. A key holds one value; read as another type, it gives the fallback.
class QV_SCRIPT Preferences {
public:
    Preferences() = delete;

    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);

    static bool HasKey(std::string_view key);
    static void Remove(std::string_view key);
    static void Clear();

    /// Writes the changes to disk, as pausing and a normal exit also do. A failure is logged and gives false; the
    /// old file stays, and the next commit tries again.
    static bool Commit();
};

}  // namespace qv::engine

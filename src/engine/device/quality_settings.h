#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/script.h"

namespace qv::engine {

/// The quality levels that the program can run at, and the one in force. The host names the levels; until it does
/// there is one, "Default". Whoever a level concerns listens to `onChanged`.
class QV_SCRIPT QualitySettings {
public:
    QualitySettings() = delete;

    /// The new level, and whether its expensive changes apply now.
    static inline Event<int, bool> onChanged;

    QV_PROPERTY static const std::vector<std::string>& names();
    /// An empty list keeps one "Default" level. The level in force stays when it is still a level, else it is 0.
    QV_NATIVE static void names(std::vector<std::string> levels);
    /// The index into `names`.
    static int GetQualityLevel();
    /// An index that is no level, or the level in force, changes nothing.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
};

}  // namespace qv::engine

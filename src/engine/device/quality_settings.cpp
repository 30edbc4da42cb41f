/*
 * Holds the level names and the level in force for the whole process, and both setters keep
 * `level` an index into a list that is never empty.
 */
#include "engine/device/quality_settings.h"

#include "engine/world/log.h"

namespace qv::engine {
namespace {

std::vector<std::string> levelNames{"Default"};
int level = 0;

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    return levelNames;
}

void QualitySettings::names(std::vector<std::string> levels) {
    levelNames = levels.empty() ? std::vector<std::string>{"Default"} : std::move(levels);
    if (level >= static_cast<int>(levelNames.size())) level = 0;
}

int QualitySettings::GetQualityLevel() {
    return level;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= static_cast<int>(levelNames.size()) || index == level) return;
    // Stored before listeners hear of it, so one that asks for the level gets the new one.
    level = index;
    RaiseLogged(onChanged, index, applyExpensiveChanges);
}

}  // namespace qv::engine

/*
 * Steps the static QualitySettings through lists of names and levels while a local callback
 * records the changes it is told of.
 */
#include "engine/device/quality_settings.h"

#include <gmock/gmock.h>

namespace qv::engine {
namespace {

using testing::ElementsAre;

TEST(QualitySettingsTest, OnlyAnotherLevelThatExistsChangesTheLevelAndFewerNamesKeepItOnlyWhileItIsStillALevel) {
    EXPECT_THAT(QualitySettings::names(), ElementsAre("Default"));
    std::vector<std::pair<int, bool>> changes;
    const Callback<void(int, bool)> changed = [&](int level, bool expensive) {
        changes.emplace_back(level, expensive);
    };
    QualitySettings::onChanged += changed;

    QualitySettings::names({"Low", "Medium", "High"});
    // With three names the valid levels are 0 to 2, and 0 is already current, so none of these
    // notifies.
    for (const int index : {-1, 3, 0}) QualitySettings::SetQualityLevel(index);
    EXPECT_TRUE(changes.empty());
    QualitySettings::SetQualityLevel(2, false);
    QualitySettings::names({"Low", "Medium", "High", "Ultra"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // Level 2 no longer exists and falls back to 0, without a notification: the record still ends
    // with (2, false).
    QualitySettings::names({"Low", "Medium"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::names({});
    EXPECT_THAT(QualitySettings::names(), ElementsAre("Default"));

    QualitySettings::onChanged -= changed;
    EXPECT_THAT(changes, ElementsAre(std::pair(2, false)));
}

}  // namespace
}  // namespace qv::engine

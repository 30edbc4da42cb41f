/*
 * Tests preference values that keep a setting in the engine's store and commit it to disk when it
 * changes. Each test compares what the values return with the text of the store's file, which
 * reveals whether and when a commit took place. Batches opened with BeginUpdate and closed with
 * EndUpdate nest, and hold the commit back until the outermost one closes.
 */
#include "debug/tool/prefs_value.h"

#include <limits>

#include <gmock/gmock.h>

#include "base/file.h"
#include "engine/world/preferences.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

using engine::Preferences;

// The store's file shows what was committed, and when.
struct PrefsValueTest : test::WorldFixture {
    std::string Stored() const {
        const std::string path = home / "preferences.json";
        // A missing file reads as empty, so "nothing was ever committed" can be checked like any
        // other content.
        return FileExists(path) ? ReadFile(path) : std::string();
    }
};

TEST_F(PrefsValueTest, AKeyNeverStoredGivesTheDefaultAndWritesNothing) {
    const PrefsBool on("DebugWindow.showFPS", true);
    const PrefsFloat x("DebugWindow.iconX", 10);
    EXPECT_TRUE(on);
    EXPECT_EQ(static_cast<float>(x), 10);
    EXPECT_FALSE(Preferences::HasKey("DebugWindow.showFPS"));
    EXPECT_EQ(Stored(), "");
}

TEST_F(PrefsValueTest, AChangeIsCommittedAtOnceAndTheSameValueWritesNothing) {
    PrefsFloat x("DebugWindow.iconX", 10);
    // Equal to the default counts as no change, even though the key has never been stored.
    x.Set(10);
    EXPECT_EQ(Stored(), "");
    x.Set(42.5f);
    EXPECT_THAT(Stored(), testing::HasSubstr("42.5"));
    // A fresh object with the same key reads the store, and its default of 10 gives way.
    EXPECT_EQ(PrefsFloat("DebugWindow.iconX", 10), 42.5f);
}

TEST_F(PrefsValueTest, ABatchCommitsOnceAtTheEndOfTheOutermostAndAnEmptyOneNotAtAll) {
    PrefsFloat x("x", 0);
    PrefsFloat y("y", 0);
    PrefsValue::BeginUpdate();
    PrefsValue::BeginUpdate();
    x.Set(1);
    y.Set(2);
    PrefsValue::EndUpdate();
    EXPECT_EQ(Stored(), "");
    PrefsValue::EndUpdate();
    const std::string committed = Stored();
    EXPECT_THAT(committed, testing::AllOf(testing::HasSubstr("\"x\""), testing::HasSubstr("\"y\"")));

    // Written to the store behind the prefs' back: only a commit of theirs would put it on disk.
    Preferences::SetInt("other", 7);
    PrefsValue::BeginUpdate();
    // x is already 1, so the batch holds no change and its end must not commit.
    x.Set(1);
    PrefsValue::EndUpdate();
    EXPECT_EQ(Stored(), committed);
}

TEST_F(PrefsValueTest, ABooleanIsStoredAsOneOrZeroAndAnyOtherIntegerReadsAsTrue) {
    PrefsBool flag("flag", true);
    flag.Set(false);
    // The fallback of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Preferences::GetInt("flag", -1), 0);
    flag.Set(true);
    EXPECT_EQ(Preferences::GetInt("flag", -1), 1);
    Preferences::SetInt("five", 5);
    EXPECT_TRUE(PrefsBool("five", false));
}

TEST_F(PrefsValueTest, AnUnbalancedEndLeavesLaterChangesCommitting) {
    // There is no batch to end here. If the surplus call upset the nesting count, the Set below
    // would wait for an end that never comes.
    PrefsValue::EndUpdate();
    PrefsFloat x("x", 0);
    x.Set(3);
    EXPECT_THAT(Stored(), testing::HasSubstr("\"x\""));
}

TEST_F(PrefsValueTest, AValueThatIsNoNumberEqualsItselfAndIsWrittenOnce) {
    PrefsFloat x("x", 0);
    // NaN compares unequal to itself, so a plain comparison would see a change, and write the
    // file, on every call.
    x.Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_THAT(Stored(), testing::HasSubstr("\"x\""));
    // With the file gone, any further commit would show by bringing it back.
    DeleteFile(home / "preferences.json");
    // As the window sets the icon's position on every event.
    x.Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Stored(), "");
}

}  // namespace
}  // namespace qv

/*
 * Starts one world after another on the same preferences file and checks what the later one reads
 * back. Values set through the static Preferences stay in memory until Commit or the end of the
 * world writes them. Each World therefore lives in its own block or loop pass, and has to end
 * before the next one starts.
 */
#include "engine/world/preferences.h"

#include <limits>

#include <gtest/gtest.h>

#include "base/file.h"
#include "engine/world/world.h"
#include "support/captured_log.h"
#include "support/temp_folder.h"

namespace qv::test {
namespace {

using namespace engine;

class StoredPreferences : public testing::Test {
protected:
    World Start() const { return World({.preferencesFile = path}); }

    TempFolder home;
    CapturedLog log;
    // Built from home, so it must stay declared after it.
    const std::string path = home / "preferences.json";
};

TEST_F(StoredPreferences, LastFromRunToRunWithTheirTypes) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    {
        const World world = Start();
        Preferences::SetString("名字", "\"勇士\"\n");
        Preferences::SetInt("count", -7);
        Preferences::SetFloat("third", 1.0f / 3);
        Preferences::SetFloat("far", kInfinity);
        Preferences::SetInt("removed", 1);
        EXPECT_FALSE(FileExists(path));
        EXPECT_TRUE(Preferences::Commit());
        EXPECT_TRUE(FileExists(path));
        // Comes after the Commit, so only the save at the world's end can carry the removal over.
        Preferences::Remove("removed");
    }
    const World world = Start();
    EXPECT_EQ(Preferences::GetString("名字"), "\"勇士\"\n");
    EXPECT_EQ(Preferences::GetInt("count"), -7);
    EXPECT_EQ(Preferences::GetFloat("third"), 1.0f / 3);
    EXPECT_EQ(Preferences::GetFloat("far"), kInfinity);
    // The key holds an int, so asking for a float yields the given default, 2, and not -7.
    EXPECT_EQ(Preferences::GetFloat("count", 2), 2);
    EXPECT_FALSE(Preferences::HasKey("removed"));
    EXPECT_TRUE(log.Messages().empty());
}

// Several contents hold a valid "a" beside a faulty entry: nothing may be kept from a file that is
// only partly readable. 1e30 is well-formed JSON but does not fit an int.
TEST_F(StoredPreferences, ADamagedFileStartsEmptyWithOneLine) {
    for (const char* content : {"", R"({"a":{"int":1})", "[1]", R"({"a":{"int":1},"b":2})",
                                R"({"a":{"int":1},"b":{"float":"x"}})", R"({"a":{"int":1e30}})"}) {
        ReplaceFile(path, content);
        const World world = Start();
        EXPECT_FALSE(Preferences::HasKey("a")) << content;
        EXPECT_EQ(log.Take().size(), 1u) << content;
    }
}

TEST_F(StoredPreferences, AFailedCommitIsReportedAndTriedAgain) {
    {
        const World world = Start();
        Preferences::SetInt("a", 1);
        // A folder in the file's place makes the write fail. Once it is deleted, the world's end
        // writes the value that is still pending.
        CreateFolder(path);
        EXPECT_FALSE(Preferences::Commit());
        EXPECT_TRUE(log.Contains("not saved"));
        DeleteFolder(path);
    }
    const World world = Start();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

}  // namespace
}  // namespace qv::test

/*
 * These tests pin down the small helpers the debug tool rests on: size and time text, cached
 * memory statistics, path splitting and joining, and file and folder moves. The text and path
 * cases are plain tables of input and expected output. The statistics test advances the world's
 * clock to see when the cache is read again. The file tests build real trees in a temporary folder
 * and read contents back, so a lost or emptied file shows as a wrong string.
 */
#include "debug/tool/debug_tool_util.h"

#include <limits>

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/numbers.h"
#include "debug/tool/path_ex.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

TEST(DebugToolUtilTest, SizesReadInTheLargestUnitBelowTheirMagnitudeKeepingTheSign) {
    // The unit is chosen before rounding: 1048575 is still below 1048576, so it is divided by 1024
    // and its 1023.999 prints as "1024.00 KB". TB is the last unit, so larger sizes just grow in
    // front of it, as 1125899906842624 does.
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {-1023, "-1023 Bytes"},
        {1024, "1.00 KB"},
        {-2048, "-2.00 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1073741824, "1.00 GB"},
        {1099511627776, "1.00 TB"},
        {-1610612736, "-1.50 GB"},
        {1125899906842624, "1024.00 TB"},
        // The most negative size has no positive twin; its magnitude still places it.
        {std::numeric_limits<std::int64_t>::min(), "-8388608.00 TB"},
    };
    for (const auto& [size, text] : cases) EXPECT_EQ(DebugToolUtil::GetSizeString(size), text) << size;
    // Takes seconds and prints milliseconds: 0.0123 * 1000 gives "12.30", without a unit.
    EXPECT_EQ(DebugToolUtil::GetTimeTextMS(0.0123), "12.30");
}

struct MemoryStatsTest : test::WorldFixture {};

TEST_F(MemoryStatsTest, TheStatisticsAreThisProcessesAndRereadOnlyAfterASecond) {
    const auto first = DebugToolUtil::memoryStats();
    std::string pss;
    ASSERT_TRUE(first->TryGetValue("summary.total-pss", Out(pss)));
    EXPECT_GT(Parse<int>(pss), 0);

    // The mark is written into the very object the cache hands out, so it survives as long as the
    // cache does. It is still there after 0.5 seconds and gone after 0.5 + 0.6 = 1.1, when the
    // statistics have been read anew.
    first->Set("summary.total-pss", "marked");
    RunFor(0.5);
    EXPECT_EQ(DebugToolUtil::memoryStats()->GetOrDefault("summary.total-pss"), "marked");
    RunFor(0.6);
    EXPECT_NE(DebugToolUtil::memoryStats()->GetOrDefault("summary.total-pss"), "marked");
}

TEST(PathExTest, PartsAreTakenAsTheToolExpects) {
    std::optional<std::string> extension;
    EXPECT_EQ(PathEx::SplitExtenstion("a/b.tar.gz", Out(extension)), "a/b.tar");
    EXPECT_EQ(extension, ".gz");
    EXPECT_EQ(PathEx::SplitExtenstion("a/b", Out(extension)), "a/b");
    EXPECT_EQ(extension, std::nullopt);

    // A separator at either end makes no part of its own: one part off the back of "a/b/" leaves
    // "a", and one off the front of "/a/b" leaves "b". A count that reaches or passes the number
    // of parts leaves an empty string.
    const std::tuple<std::string_view, int, std::string_view, std::string_view> cases[] = {
        // path, count, RemoveFront, RemoveBack
        {"a/b/c.txt", 1, "b/c.txt", "a/b"}, {"a/b/", 1, "b/", "a"}, {"/a/b", 1, "b", "/a"},
        {"a\\b\\c", 2, "c", "a"},           {"abc", 1, "", ""},     {"a/b", 3, "", ""},
    };
    for (const auto& [path, count, front, back] : cases) {
        EXPECT_EQ(PathEx::RemoveFront(path, count), front) << path << " " << count;
        EXPECT_EQ(PathEx::RemoveBack(path, count), back) << path << " " << count;
    }
    EXPECT_EQ(PathEx::GetRootDir("a\\b/c"), "a");
    EXPECT_EQ(PathEx::Combine("a", "b"), "a/b");
    EXPECT_EQ(PathEx::Combine("a/", "b"), "a/b");
    EXPECT_EQ(PathEx::Combine("", "b"), "b");
    // Only a trailing "/" counts as a separator already present; after a backslash one is still
    // added.
    EXPECT_EQ(PathEx::Combine("a\\", "b"), "a\\/b");
    EXPECT_EQ(PathEx::Combine("a", "", "b"), "a/b");
    EXPECT_EQ(PathEx::Combine("a/", "c", "b"), "a/c/b");
    EXPECT_TRUE(PathEx::InDirectory("a/b", "a"));
    EXPECT_TRUE(PathEx::InDirectory("a/b", "a/"));
    // A shared beginning is not enough: the match must end at a separator, or "ab" would pass as
    // lying in "a".
    EXPECT_FALSE(PathEx::InDirectory("ab/c", "a"));
    EXPECT_FALSE(PathEx::InDirectory("a", "a"));
    EXPECT_EQ(PathEx::Standardize("a\\b"), "a/b");
}

TEST(FileExTest, AMoveOrCopyOntoItselfOrFromNothingKeepsTheTarget) {
    const test::TempFolder folder;
    const std::string file = folder / "f.txt";
    ReplaceFile(file, "kept");
    FileEx::Copy(file, file);
    // The same file under another spelling, so comparing the two path strings would not reveal it.
    FileEx::Move(file, folder.Path() + "/./f.txt");
    FileEx::Move(folder / "missing.txt", file);
    EXPECT_EQ(ReadFile(file), "kept");

    ReplaceFile(folder / "dir/x/y.txt", "y");
    DirectoryEx::Move(folder / "dir", folder / "dir");
    DirectoryEx::Move(folder / "nothing", folder / "dir");
    EXPECT_EQ(ReadFile(folder / "dir/x/y.txt"), "y");

    DirectoryEx::Copy(folder / "dir", folder / "copy");
    EXPECT_EQ(ReadFile(folder / "copy/x/y.txt"), "y");
    DirectoryEx::Move(folder / "copy", folder / "moved");
    EXPECT_FALSE(FolderExists(folder / "copy"));
    EXPECT_EQ(ReadFile(folder / "moved/x/y.txt"), "y");
    EXPECT_FALSE(DirectoryEx::IsEmpty(folder / "moved"));
    FileEx::WriteAllText(folder / "new/deep/t.txt", "文字");
    EXPECT_EQ(FileEx::ReadAllText(folder / "new/deep/t.txt"), "文字");
    // The size is in bytes: two characters of three UTF-8 bytes each.
    EXPECT_EQ(FileEx::GetSize(folder / "new/deep/t.txt"), 6);
    EXPECT_EQ(FileEx::ReadAllText(folder / "none"), std::nullopt);
    EXPECT_EQ(FileEx::GetSize(folder / "none"), 0);
}

TEST(FileExTest, AFolderMovedOntoOneThatHoldsItLiesInItOrIsAFileLosesNothing) {
    const test::TempFolder folder;
    ReplaceFile(folder / "outer/kept.txt", "outer");
    ReplaceFile(folder / "outer/inner/deep.txt", "inner");
    ReplaceFile(folder / "file.txt", "file");
    // Deleting the target first would take the source with it, or the part of it that the target is.
    DirectoryEx::Move(folder / "outer/inner", folder / "outer");
    DirectoryEx::Move(folder / "outer", folder / "outer/inner/");
    // A target that is a file is no folder to replace.
    DirectoryEx::Move(folder / "outer", folder / "file.txt");
    EXPECT_EQ(ReadFile(folder / "outer/kept.txt"), "outer");
    EXPECT_EQ(ReadFile(folder / "outer/inner/deep.txt"), "inner");
    EXPECT_EQ(ReadFile(folder / "file.txt"), "file");
}

}  // namespace
}  // namespace qv

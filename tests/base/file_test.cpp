/*
 * Tests path joining and file operations in temporary folders, judging the result by what a
 * listing and a read show afterwards.
 */
#include "base/file.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "base/md5.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;

TEST(JoinConfined, RefusesEveryNameThatCouldLeadElsewhere) {
    // Two dots inside a segment are allowed; it is a whole ".." segment that is refused.
    EXPECT_EQ(JoinConfined("/data/", "ui/a..b"), "/data/ui/a..b");
    // The sv suffix keeps the zero byte, so the last name has three characters.
    for (const auto name : {""sv, "/etc"sv, ".."sv, "../x"sv, "a/../../x"sv, "a\\b"sv, "a\0b"sv}) {
        EXPECT_FALSE(JoinConfined("/data", name)) << name;
    }
    EXPECT_FALSE(JoinConfined("", "a"));
}

TEST(Files, AreReplacedCopiedAndMovedWithoutLeftovers) {
    const test::TempFolder folder;
    ReplaceFile(folder / "a/one", "old");
    ReplaceFile(folder / "a/one", "abc");
    CopyFile(folder / "a/one", folder / "b/two");
    MoveFile(folder / "b/two", folder / "c/three");

    // A temporary file left behind would show up in this listing.
    EXPECT_THAT(ListFilesBelow(folder.Path()), ElementsAre("a/one", "c/three"));
    EXPECT_EQ(ReadFile(folder / "c/three"), "abc");
    EXPECT_EQ(Md5::OfFile(folder / "c/three"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Files, AFailedReplacementRaisesAndLeavesEverythingAsItWas) {
    const test::TempFolder folder;
    ReplaceFile(folder / "taken/inner", "kept");
    // The target is a folder that holds a file, so it cannot be replaced by a file.
    EXPECT_THROW(ReplaceFile(folder / "taken", "new"), IoError);
    EXPECT_THROW(CopyFile(folder / "missing", folder / "taken/inner"), IoError);

    EXPECT_THAT(ListFilesBelow(folder.Path()), ElementsAre("taken/inner"));
    EXPECT_EQ(ReadFile(folder / "taken/inner"), "kept");
}

TEST(Files, DeletingAFolderFollowsNoLink) {
    const test::TempFolder folder;
    ReplaceFile(folder / "outside/precious", "kept");
    CreateFolder(folder / "doomed");
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "doomed/link").c_str()), 0);
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "link").c_str()), 0);

    DeleteFolder(folder / "doomed");
    // The trailing slash would make the system resolve the link; the link itself must go, not what
    // it points to.
    DeleteFolder(folder / "link/");
    EXPECT_THAT(ListFolder(folder.Path()), ElementsAre("outside"));
    EXPECT_TRUE(FileExists(folder / "outside/precious"));
}

}  // namespace
}  // namespace qv

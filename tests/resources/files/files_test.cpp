/*
 * Checks the packing and unpacking of archives, which are zip files whatever the class names say,
 * and also the text file helpers and the recorder of loaded names. Everything happens in the
 * test's home folder. Unpacking reports failure through its state and the log, while packing
 * throws.
 */
#include <gmock/gmock.h>

#include "base/archive/zip_reader.h"
#include "base/archive/zip_writer.h"
#include "base/file.h"
#include "base/text.h"
#include "engine/assets/dependency_manifest.h"
#include "resources/files/file_common.h"
#include "resources/files/file_tool.h"
#include "resources/files/rar_class.h"
#include "resources/files/un_rar_class.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using FileCompress::RarClass;
using FileCompress::UnRarClass;
using testing::ElementsAre;

class FilesTest : public WorldFixture {
protected:
    // Expects the archive path first and the target folder second. Completion is expected after a
    // failure as well, so callers have to ask IsSucceed for the outcome.
    Ref<UnRarClass> Unpack(const std::vector<std::string>& paths) {
        auto unpacker = New<UnRarClass>();
        unpacker->StartUnRar(paths, 100);
        RunFrames();
        EXPECT_TRUE(unpacker->IsComplete());
        return unpacker;
    }

    // Stores the content uncompressed, so that a test can find and change its bytes in the
    // finished archive. The folder entry comes first and is unpacked before the named entry is
    // reached. Each call overwrites the same stored.zip.
    std::string StoredArchive(const std::string& entryName, std::string_view content) const {
        ZipWriter archive(home / "stored.zip", 0);
        archive.Add("folder/", {});
        archive.Add(entryName, AsBytes(content));
        archive.Finish();
        return home / "stored.zip";
    }

    const Ref<RarClass> packer = New<RarClass>();
};

TEST_F(FilesTest, APackedFolderUnpacksBesideItsArchiveOverWhatIsThere) {
    const std::string large(10'000, 'x');
    ReplaceFile(home / "tree/a", "first");
    ReplaceFile(home / "tree/sub/b.txt", large);
    // With an empty target the archive lands beside the folder, as tree.zip.
    packer->RarDir(home / "tree/", "", 6);
    const TimeSpan age = DateTime::Now() - packer->getAllFies(home / "tree")[home / "tree/sub/b.txt"];
    EXPECT_NEAR(age.TotalSeconds(), 0, 60);
    // One file is changed and one removed, so unpacking has to replace the first and make the
    // second again, with its folder.
    ReplaceFile(home / "tree/a", "overwritten");
    DeleteFolder(home / "tree/sub");

    const auto unpacker = Unpack({home / "tree.zip", ""});
    EXPECT_TRUE(unpacker->IsSucceed());
    // The 5 bytes of "first" and the 10,000 of the large file.
    EXPECT_EQ(unpacker->CurSize(), 10'005);
    EXPECT_THAT(ListFilesBelow(home / "tree"), ElementsAre("a", "sub/b.txt"));
    EXPECT_EQ(ReadFile(home / "tree/a") + ReadFile(home / "tree/sub/b.txt"), "first" + large);
}

TEST_F(FilesTest, ABadArchiveFailsHarmsNothingAndIsLoggedWithItsReason) {
    EXPECT_FALSE(Unpack({})->IsSucceed());
    EXPECT_FALSE(Unpack({"", home / "out"})->IsSucceed());
    EXPECT_FALSE(Unpack({home / "absent.zip", home / "out"})->IsSucceed());
    ReplaceFile(home / "empty.zip", "");
    EXPECT_FALSE(Unpack({home / "empty.zip", home / "out"})->IsSucceed());

    // Taken from home/out, the entry would land at home/escaped. The folder entry before it has
    // already been made by the time the entry is refused.
    EXPECT_FALSE(Unpack({StoredArchive("../escaped", "evil"), home / "out"})->IsSucceed());
    EXPECT_TRUE(FolderExists(home / "out/folder"));
    EXPECT_FALSE(FileExists(home / "escaped"));

    const std::string damaged = StoredArchive("a", "intact");
    // Both words have six letters, so all sizes and offsets in the archive stay right and only the
    // checksum can tell.
    ReplaceFile(damaged, ReplaceAll(ReadFile(damaged), "intact", "broken"));
    ReplaceFile(home / "out/a", "old");
    EXPECT_FALSE(Unpack({damaged, home / "out"})->IsSucceed());
    // Neither the damaged content nor a partial file may remain, and the older file must survive.
    EXPECT_THAT(ListFilesBelow(home / "out"), ElementsAre("a"));
    EXPECT_EQ(ReadFile(home / "out/a"), "old");

    const std::string stored = home / "stored.zip";
    // One message for each failed call above, in their order. The first two name no archive, since
    // no path was given.
    EXPECT_THAT(log.Messages(engine::LogType::Error),
                ElementsAre("The archive \"\" was not unpacked: The index is outside the array.",
                            "The archive \"\" was not unpacked: 压缩文件不能为空！",
                            "The archive \"" + home / "absent.zip" + "\" was not unpacked: 压缩文件不存在！",
                            "The archive \"" + home / "empty.zip" + "\" was not unpacked: Cannot read " +
                                home / "empty.zip" + ": Not a zip archive.",
                            "The archive \"" + stored +
                                "\" was not unpacked: The entry \"../escaped\" leads out of the target folder.",
                            "The archive \"" + stored + "\" was not unpacked: Cannot read a: CRC error."));
}

TEST_F(FilesTest, APackedFileIsNamedByWhatFollowsTheDoubleSlash) {
    ReplaceFile(home / "sub/x.txt", "text");
    // The path joined here contains "//", and what follows it becomes the entry's name. The target
    // gets ".zip" added.
    packer->RarFile(home / "/sub/x.txt", home / "named", 9);
    EXPECT_EQ(ZipReader(home / "named.zip").Entries().at(0).name, "sub/x.txt");

    EXPECT_THROW(packer->RarFile(home / "absent", home / "named", 9), IoError);
    EXPECT_THROW(packer->RarDir(home / "absent", "", 9), IoError);
}

TEST_F(FilesTest, TextFilesHaveOneByteOrderMark) {
    const std::string path = home / "new/text";
    FileTool::CreateFile(path, "a");
    // Adds to the end of the file. Neither this nor CheckFile may put in a second mark.
    FileTool::SaveTextToFile(path, "b");
    FileTool::CheckFile(path);
    // The literal is split because "a" and "b" are hex digits and would otherwise be read as part
    // of the last escape.
    EXPECT_EQ(ReadFile(path),
              "\xEF\xBB\xBF"
              "ab");
    EXPECT_EQ(FileTool::ReadFile(path), "ab");

    // A file cannot serve as a folder, so this write must fail. It is logged and not thrown, and
    // reading gives an empty text.
    FileTool::SaveTextToFile(path + "/below a file", "lost");
    EXPECT_EQ(FileTool::ReadFile(path + "/below a file"), "");
    FileTool::CheckFile(path + "/below a file");
    EXPECT_TRUE(log.Contains("Create File Exception: "));
}

TEST_F(FilesTest, TheRecorderWritesEachNameOnceAcrossRuns) {
    FileCommon::SaveResLoadPre("Table/a");
    // Forgets the names held in memory, as a new run would, so the repeat can only be recognised
    // from the file itself.
    FileCommon::ResetResLoadPre();
    FileCommon::SaveResLoadPre("Table/a");
    FileCommon::AssetBundleManifestObject =
        New<engine::DependencyManifest>(engine::DependencyManifest::Lists{{"ui/bag", {"chart/icon"}}});
    // Records what the bundle depends on, with the platform folder in front, and not the bundle's
    // own name.
    FileCommon::SaveUIResLoadPre("ui/bag");
    FileCommon::SaveUIResLoadPre("ui/bag");
    EXPECT_EQ(ReadFile(home / "ResLoadPre.txt"), "\xEF\xBB\xBFTable/a\r\nAndroid/chart/icon\r\n");
}

}  // namespace
}  // namespace qv::test

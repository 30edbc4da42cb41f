/*
 * Checks how Manifest reads and writes the list of resources and how ManifestVersion does the same
 * for the small JSON file beside it. Each test works in a temporary folder of its own and compares
 * the saved files byte for byte.
 */
#include "resources/update/manifest.h"

#include <gmock/gmock.h>

#include "base/file.h"
#include "support/temp_folder.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

std::vector<std::string> NamesOf(const Manifest& list) {
    std::vector<std::string> names;
    for (const auto& entry : list.GetResourceLists()) names.push_back(entry.Key);
    return names;
}

// The second "a" replaces the first in its place, so the names are "a", "", "b" and the length is
// 2. The field with the unknown number is not saved, which leaves 14 bytes.
TEST(ManifestTest, ALaterRowOfANameWinsInTheFirstOnesPlaceAndSavesInThatOrder) {
    const TempFolder folder;
    // Rows "a" (length 1), an empty row, "b", and "a" again (length 2) with a field of a number that is not known.
    const std::string file(
        "\x0A\x05\x0A\x01"
        "a\x10\x01"
        "\x0A\x00"
        "\x0A\x03\x0A\x01"
        "b"
        "\x0A\x07\x0A\x01"
        "a\x10\x02\x28\x07",
        23);
    ReplaceFile(folder / "in", file);

    Manifest list;
    ASSERT_TRUE(list.Load(folder / "in"));
    EXPECT_THAT(NamesOf(list), ElementsAre("a", "", "b"));
    EXPECT_EQ(list.GetBundle("a")->length(), 2);

    list.Save(folder / "out");
    EXPECT_EQ(ReadFile(folder / "out"), std::string("\x0A\x05\x0A\x01"
                                                    "a\x10\x02"
                                                    "\x0A\x00"
                                                    "\x0A\x03\x0A\x01"
                                                    "b",
                                                    14));
}

TEST(ManifestTest, NothingIsWrittenForNoRowsAndNothingIsTakenFromADamagedFile) {
    const TempFolder folder;
    Manifest().Save(folder / "none");
    EXPECT_FALSE(FileExists(folder / "none"));

    // These are the first four bytes of the row "a" above, cut off inside it.
    ReplaceFile(folder / "cut", std::string("\x0A\x05\x0A\x01", 4));
    Manifest list;
    EXPECT_FALSE(list.Load(folder / "cut"));
    EXPECT_FALSE(list.GetResourceLists());
    EXPECT_FALSE(list.Load(folder / "absent"));
}

TEST(ManifestTest, TheVersionFileIsCompactJsonWithoutAByteOrderMarkAndReadsWithOne) {
    const TempFolder folder;
    const ManifestVersion written{"1.0.0.12", "0123456789abcdef0123456789abcdef"};
    written.Save(folder / "ResourceList.version");
    EXPECT_EQ(ReadFile(folder / "ResourceList.version"),
              R"({"resVersion":"1.0.0.12","manifestMd5":"0123456789abcdef0123456789abcdef"})");

    // A version given as a number is read as its text, and a missing digest becomes an empty
    // string.
    ReplaceFile(folder / "marked", "\xEF\xBB\xBF{\"resVersion\": 1.5, \"other\": 1}");
    const ManifestVersion read = ManifestVersion::Load(folder / "marked");
    EXPECT_EQ(read.resVersion, "1.5");
    EXPECT_EQ(read.manifestMd5, "");
    EXPECT_EQ(ManifestVersion::Load(folder / "absent").Version(), Version{});
    EXPECT_EQ(Manifest::GetVersionFile("ResourceList.bytes"), "ResourceList.version");
}

}  // namespace
}  // namespace qv::test

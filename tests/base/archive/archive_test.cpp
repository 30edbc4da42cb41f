/*
 * Checks a zip writer and reader against each other, then the checksum and the decompressor on
 * their own. The zip tests write an archive into a temporary folder and reopen it by path, or load
 * its bytes, alter them and open those from memory. Damaged or cut-off input has to raise an error
 * and must not pass as good data.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "base/archive/crc32.h"
#include "base/archive/inflater.h"
#include "base/archive/zip_reader.h"
#include "base/archive/zip_writer.h"
#include "base/file.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using Data = std::vector<std::uint8_t>;

// Converts to the largest `std::size_t`, so no entry can exceed it.
constexpr std::size_t kNoLimit = -1;

Data DataOf(std::string_view text) {
    return {text.begin(), text.end()};
}

class Zip : public ::testing::Test {
protected:
    // Leaves the archive at `mPath` as well as returning its bytes; a later call replaces it.
    Data ArchiveOf(const Data& content, int level) {
        ZipWriter writer(mPath, level);
        writer.Add("entry", content);
        writer.Finish();
        return DataOf(ReadFile(mPath));
    }

    test::TempFolder mFolder;
    // Must stay declared after `mFolder`, since members are initialized in that order.
    std::string mPath = mFolder / "archive.zip";
};

TEST_F(Zip, EntriesComeBackInOrderWithTheirData) {
    const Data large(100'000, 'x');
    ReplaceFile(mFolder / "source", AsText(large));
    ZipWriter writer(mPath);
    writer.Add("地图/", {});
    writer.AddFile("地图/large", mFolder / "source");
    writer.Add("a", DataOf("small"));
    writer.Finish();

    const ZipReader reader(mPath);
    EXPECT_THAT(reader.Entries(), ElementsAre(Field(&ZipEntry::name, "地图/"), Field(&ZipEntry::name, "地图/large"),
                                              Field(&ZipEntry::name, "a")));
    EXPECT_TRUE(reader.Entries()[0].IsFolder());
    EXPECT_EQ(reader.Read(1, kNoLimit), large);
    // The limit is inclusive: "small" has 5 bytes, so 5 passes and 4 throws.
    EXPECT_EQ(reader.Read(2, 5), DataOf("small"));
    EXPECT_THROW(reader.Read(2, 4), InvalidDataError);
    EXPECT_THROW(reader.Read(3, kNoLimit), IndexOutOfRangeError);
    EXPECT_LT(FileSize(mPath), 1000);
}

TEST_F(Zip, AnArchiveOpensBehindAPrefix) {
    Data bytes = ArchiveOf(DataOf("content"), 6);
    bytes.insert(bytes.begin(), 50, 'P');

    EXPECT_EQ(ZipReader(New<Bytes>(bytes), 50).Read(0, kNoLimit), DataOf("content"));
    EXPECT_THROW(ZipReader(New<Bytes>(bytes), bytes.size()), InvalidDataError);
    EXPECT_THROW(ZipReader(New<Bytes>(bytes), -1), InvalidDataError);
}

TEST_F(Zip, OnlyFinishingTouchesTheDisk) {
    ArchiveOf(DataOf("old"), 6);
    {
        ZipWriter abandoned(mPath);
        abandoned.Add("entry", DataOf("new"));
        // Adding a missing source does not throw here; the error comes out of `Finish`, and the
        // earlier archive must survive it.
        abandoned.AddFile("other", mFolder / "missing");
        EXPECT_THROW(abandoned.Finish(), IoError);
    }
    EXPECT_EQ(ZipReader(mPath).Read(0, kNoLimit), DataOf("old"));

    ZipWriter(mPath).Finish();
    EXPECT_TRUE(ZipReader(mPath).Entries().empty());
    EXPECT_THROW(ZipReader(mFolder / "missing"), IoError);
}

TEST_F(Zip, NoDamagedByteYieldsWrongData) {
    const Data content = DataOf("some content, some content, and some more content");
    for (const int level : {0, 9}) {
        const Data sound = ArchiveOf(content, level);
        int refused = 0;
        for (std::size_t position = 0; position < sound.size(); ++position) {
            Data damaged = sound;
            // Flips seven bits, so the byte is sure to change. A read may still succeed, but only
            // with the exact content.
            damaged[position] ^= 0x7F;
            try {
                EXPECT_EQ(ZipReader(New<Bytes>(damaged)).Read(0, kNoLimit), content) << position;
            } catch (const Error&) {
                ++refused;
            }
        }
        // The content is 49 bytes long, so damage to those alone could not give this many
        // refusals.
        EXPECT_GT(refused, 50);
    }
}

TEST(Crc32, GoesOnAcrossPieces) {
    // Each result seeds the next call, and an empty piece leaves it unchanged: the outcome is the
    // checksum of "123456789".
    EXPECT_EQ(Crc32(DataOf("6789"), Crc32({}, Crc32(DataOf("12345")))), 0xCBF43926u);
}

// "hello hello hello hello"
const Data kDeflated = {0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x57, 0xC8, 0x40, 0x27, 0x01};

TEST(Inflater, ReadsInPiecesUpToTheEnd) {
    Inflater inflater(kDeflated);
    Data head(6), rest(100);
    EXPECT_EQ(inflater.Read(head), 6u);
    // `Read` returns the bytes written, here 17 of 100, which trims the buffer.
    rest.resize(inflater.Read(rest));

    EXPECT_EQ(head, DataOf("hello "));
    EXPECT_EQ(rest, DataOf("hello hello hello"));
    EXPECT_EQ(inflater.Read(head), 0u);
}

TEST(Inflater, DamageRaisesAfterWhatCameBeforeIt) {
    Data target(100);
    EXPECT_THROW(Inflater(std::span(kDeflated).first(6)).Read(target), InvalidDataError);
    // Bytes decoded before the input broke off are already in the target when the exception
    // leaves.
    EXPECT_TRUE(std::equal(target.begin(), target.begin() + 5, "hello"));
    EXPECT_THROW(Inflater(Data{0xFF, 0xFF}).Read(target), InvalidDataError);
    EXPECT_THROW(Inflater({}).Read(target), InvalidDataError);
}

}  // namespace
}  // namespace qv

/*
 * Checks how the text and bytes that describe a map become its geometry, resource names and tile
 * records, and how tile images map to atlases. The map data and the script tables are static and
 * shared, so the tests set what they rely on, and the one that alters the tables puts them back.
 * Sizes and files that make no sense are fed in on purpose, to pin down what state remains after a
 * refusal.
 */
#include <limits>

#include <gmock/gmock.h>

#include "scene/grid/cs_mesh.h"
#include "scene/map/cs_map_bytes_analysis.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/map/map_path.h"
#include "scene/map/scene_define.h"
#include "scene/map/tile_records.h"
#include "support/cell_maps.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using Map = CSTerrainData;
using Data = std::vector<std::uint8_t>;
using testing::ElementsAre;

class MapData : public WorldFixture {
protected:
    // The order is the one the expected lists below follow: size rounded up to whole blocks, the
    // added height, blocks, cells, then the picture's own blocks.
    static std::vector<int> Geometry() {
        return {Map::repairMapWidth, Map::repairMapHeight,       Map::repairHeight,
                Map::TerrainColumns, Map::TerrainRows,           Map::CellColumns,
                Map::CellRows,       Map::TerrainColumns512X256, Map::TerrainRows512X256};
    }

    /// Unpacks the content as one stored deflate block, and gives the whole of the result buffer.
    Data Unpack(const Data& content) {
        const auto length = static_cast<std::uint8_t>(content.size());
        // A stored block is copied without compression: a byte that marks the final block, the
        // length, and its complement, low byte first. The length fills one byte only, so the
        // content may have at most 255 bytes.
        Data archive{1, length, 0, static_cast<std::uint8_t>(~length), 0xFF};
        archive.insert(archive.end(), content.begin(), content.end());
        CSMapBytesAnalysis::Instance()->AnalysisMap(New<Bytes>(ByteView(archive)));
        // The analysis reports that it is down after a failure too, so this wait also ends for
        // broken archives.
        EXPECT_TRUE(RunUntil([] { return CSMapBytesAnalysis::isDown(); }));
        const Ref<Bytes> result = CSMapBytesAnalysis::MapBytes();
        return {result.begin(), result.end()};
    }
};

TEST_F(MapData, SizeGivesBlocksCellsAndPictures) {
    Map::SetMapSize("1000#700");
    // 1000 × 700 fills 2 × 3 blocks of 512 × 256, so 768 − 700 = 68 pixels are added in height.
    // Cells of 48 × 32 round up to 21 × 22.
    EXPECT_THAT(Geometry(), ElementsAre(1024, 768, 68, 2, 3, 21, 22, 2, 3));
    Map::SetMapSize("960#512#1536#257");
    // The second pair sizes the picture alone: 1536 / 512 = 3 columns, and 257 pixels need a
    // second row.
    EXPECT_THAT(Geometry(), ElementsAre(1024, 512, 0, 2, 2, 20, 16, 3, 2));
    Map::SetMapSize("5");
    // A lone number leaves the map's size as it was, and the picture's counts return to those of
    // the map.
    EXPECT_THAT(Geometry(), ElementsAre(1024, 512, 0, 2, 2, 20, 16, 2, 2));
    Map::SetMapSize("961#tall");
    // An unreadable height counts as 0, while the width is still taken.
    EXPECT_THAT(Geometry(), ElementsAre(1024, 0, 0, 2, 0, 21, 0, 2, 0));
}

TEST_F(MapData, ImpossibleSizeIsRefused) {
    Map::SetMapSize("1000#700");
    const std::vector<int> before = Geometry();
    // 1572865 is 32768 × 48 + 1, one pixel into another column; 480000 × 320000 makes 100 million
    // cells; rounding 2147483647 up to a block would overflow an int.
    for (const char* size : {"-1#700", "1572865#32", "480000#320000", "1000#700#-512#256", "2147483647#1"}) {
        Map::SetMapSize(size);
        EXPECT_EQ(Geometry(), before) << size;
        EXPECT_TRUE(log.Contains(size));
    }
}

TEST_F(MapData, NationPicksTheResourceName) {
    Map::mapResName = "a#b#c";
    // Nations 2 and 3 pick their own part of the name; 0 and 4 fall back to the first. The map's
    // bytes come from the first part for all of these.
    for (const auto& [nation, name] : {std::pair{2, "b"}, {3, "c"}, {0, "a"}, {4, "a"}}) {
        Map::mNationID = nation;
        EXPECT_EQ(Map::GetMapRes(), name);
        EXPECT_EQ(Map::GetMapBytesRes(), "a");
    }
}

TEST_F(MapData, OnlyAnotherIdOrOversizedDataEmptiesTheBuffer) {
    Map::mapID(7);
    LoadMap({".."});
    Map::mapID(7);
    EXPECT_EQ(Map::mapPtrSize, 11);
    EXPECT_TRUE(CSMesh::Instance()->isComplete);
    Map::mapID(8);
    EXPECT_EQ(Map::mapPtrSize, 0);
    EXPECT_FALSE(CSMesh::Instance()->isComplete);

    LoadMap({".."});
    Map::ReadMapBytes(*New<Bytes>(Map::mapBufferCount + 1));
    // Data too large for the buffer does not leave the former map in place.
    EXPECT_EQ(Map::mapPtrSize, 0);
}

TEST_F(MapData, TileRecordsLieColumnByColumnWithinTheData) {
    Map::SetMapSize("1024#512");
    Data data{2, 0, 3, 0, 1, 0, 0, 0};
    // One byte short of four 14-byte records, so the fourth is incomplete.
    for (int i = 0; i < 4 * 14 - 1; ++i) data.push_back(static_cast<std::uint8_t>(i));
    Map::ReadMapBytes(*New<Bytes>(ByteView(data)));
    Map::InitMapHead();
    EXPECT_TRUE(log.Contains("width：96   height：96"));

    const auto tile = As<MapOldMRTitleInfo>(Map::GetMapTitleInfo(1, 0));
    ASSERT_TRUE(tile);
    // Tile (1, 0) begins 28 bytes after the 8-byte head, as the third record. The next one, (1,
    // 1), is the cut one and is refused.
    EXPECT_EQ(tile->BkImg(), 28 + 29 * 256);
    EXPECT_EQ(tile->FrImg(), 40 + 41 * 256);
    tile->Area(200);
    // Setting the area writes through to the map's bytes: it is byte 3 of the record, 28 + 3 = 31.
    EXPECT_EQ(Map::mapData[8 + 31], 200);
    EXPECT_FALSE(Map::GetMapTitleInfo(1, 1));
    EXPECT_FALSE(Map::GetMapTitleInfo(0, -1));
    // In 32 bits the offset 2³⁰ × 2 × 14 would wrap to 0 and give the first tile.
    EXPECT_FALSE(Map::GetMapTitleInfo(1 << 30, 0));

    Map::ReadMapBytes(*ArrayOf<std::uint8_t>({2, 0, 2, 0, 0}));
    Map::InitMapHead();
    EXPECT_EQ(Map::MapType, 1);
    EXPECT_FALSE(Map::GetMapTitleInfo(0, 0));
}

TEST_F(MapData, ArchiveIsUnpackedIntoAReusedBuffer) {
    EXPECT_THAT(Unpack({3, 0, 0, 0, 7, 8, 9}), ElementsAre(7, 8, 9));
    // The first four bytes announce the unpacked size. Just one byte is announced here, so the 6
    // is dropped; the buffer keeps its length of 3 and the rest is zeroed.
    EXPECT_THAT(Unpack({1, 0, 0, 0, 5, 6}), ElementsAre(5, 0, 0));
    EXPECT_FALSE(log.Contains("解析map文件错误"));

    EXPECT_THAT(Unpack({255, 255, 255, 255}), ElementsAre(5, 0, 0));
    EXPECT_THAT(Unpack({1, 0, 176, 0}), ElementsAre(5, 0, 0));  // One byte more than the map buffer.
    // Three bytes are announced and two arrive: an error is logged, yet the two stay in the
    // buffer. The two refusals above leave it untouched.
    EXPECT_THAT(Unpack({3, 0, 0, 0, 1, 2}), ElementsAre(1, 2, 0));
    EXPECT_EQ(log.Count("解析map文件错误  "), 3);
}

TEST(TileArt, ImagesAreFoundInTheirAreasAtlases) {
    // With plain ints the area counts from 0 and the image from 1: area 2 is named 3, and (501 −
    // 1) / 500 = 1. The overload with a byte type takes both numbers as they are.
    EXPECT_EQ(MapPath::GetAtlasPath(1, 2, 500), "3t0");
    EXPECT_EQ(MapPath::GetAtlasPath(1, 2, 501), "3t1");
    EXPECT_EQ(MapPath::GetAtlasPath(std::uint8_t{2}, 9, 800), "9s1");
    EXPECT_EQ(MapPath::GetAtlasPath(std::uint8_t{3}, 11, 300), "11o2");
    EXPECT_EQ(MapPath::GetAtlasPath(4, 2, 1), "");

    EXPECT_EQ(MapPath::GetFrameOffset(20, 7348), engine::Vector3(-75, 115, 0));
    // Offsets and batching depend on area and image together: the same image in area 19 is
    // ordinary.
    EXPECT_EQ(MapPath::GetFrameOffset(19, 7348), engine::Vector3(0));
    EXPECT_FALSE(MapPath::GetIsBatches(20, 7348));
    EXPECT_TRUE(MapPath::GetIsBatches(19, 7348));
}

TEST(TileArt, ATableThatAScriptChangedStillNamesEveryImage) {
    // Scripts may write any count into the tables and pass any image: the least image over a count of -1 is the
    // one quotient that an int cannot hold, and it wraps as the scripts' own arithmetic does.
    const Ref<Dictionary<int, int>> tiles = SceneDefine::AtlasSplitConfigs()->GetOrDefault(MapAtlasType::Tiles);
    ASSERT_TRUE(tiles);
    const int kept = (*tiles)[3];
    (*tiles)[3] = -1;
    const int least = std::numeric_limits<int>::min();
    EXPECT_EQ(MapPath::GetAtlasPath(std::uint8_t{1}, 3, least), "3t" + std::to_string(least));
    EXPECT_EQ(MapPath::GetAtlasPath(1, 2, least + 1), "3t" + std::to_string(least));
    EXPECT_EQ(MapPath::GetAtlasPath(std::uint8_t{1}, 3, 7), "3t-7");
    (*tiles)[3] = kept;

    // A type table or an area table that a script set to null counts as no entry.
    const Ref<Dictionary<int, Ref<Set<int>>>> batches = SceneDefine::IsIngoreBatches();
    const Ref<Set<int>> area20 = (*batches)[20];
    (*batches)[20] = nullptr;
    EXPECT_TRUE(MapPath::GetIsBatches(20, 7348));
    (*batches)[20] = area20;
    SceneDefine::AtlasSplitConfigs()->Set(MapAtlasType::Tiles, nullptr);
    // Without its table the type uses a smaller default count, which puts image 150 in atlas 1;
    // with 500 images per atlas it would be in 0.
    EXPECT_EQ(MapPath::GetAtlasPath(std::uint8_t{1}, 3, 150), "3t1");
    SceneDefine::AtlasSplitConfigs()->Set(MapAtlasType::Tiles, tiles);
    EXPECT_EQ(MapPath::GetAtlasPath(std::uint8_t{1}, 3, 500), "3t1");
}

}  // namespace
}  // namespace qv::test

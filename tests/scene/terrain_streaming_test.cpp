/*
 * Checks which map blocks SceneCore tells its drawer to show and hide as the centre block changes.
 * A Recorder registered with the streamer appends each call to one log, and the tests compare that
 * log, or its tail, with lists made by Blocks. Most drive the streamer directly on a grid set by
 * size; the last goes through CSTerrain, from a player's cell to its block and on to SceneCore.
 */
#include <climits>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "scene/map/cs_terrain_data.h"
#include "scene/terrain/cs_terrain.h"
#include "scene/terrain/scene_core.h"
#include "support/cell_maps.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using engine::Vector2Int;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

/// What a drawer is told, in order.
struct Told {
    bool shown;
    Vector2Int coord;
    int imgId;

    bool operator==(const Told&) const = default;
};

// Global because Register takes the drawer's type, not an object, so a test holds no instance to
// read from. It outlives a test and must be cleared before a new run.
std::vector<Told> gTold;

class Recorder final : public ISceneChunkReceiver {
public:
    void Update() override {}
    void AddChunkData(const SceneChunkData& data) override { gTold.push_back({true, data.Coord, data.ImgId}); }
    void RemoveChunkData(const SceneChunkData& data) override { gTold.push_back({false, data.Coord, data.ImgId}); }
};

// Both ends are included and y runs fastest: Blocks(4, 6, 3, 6) gives (4, 3) to (4, 6), then
// columns 5 and 6, 12 blocks in all. ElementsAreArray depends on this order.
std::vector<Vector2Int> Blocks(int xFirst, int xLast, int yFirst, int yLast) {
    std::vector<Vector2Int> blocks;
    for (int x = xFirst; x <= xLast; ++x) {
        for (int y = yFirst; y <= yLast; ++y) blocks.emplace_back(x, y);
    }
    return blocks;
}

std::vector<Vector2Int> Coords(bool shown, std::size_t from = 0) {
    std::vector<Vector2Int> coords;
    for (std::size_t i = from; i < gTold.size(); ++i) {
        if (gTold[i].shown == shown) coords.push_back(gTold[i].coord);
    }
    return coords;
}

class TerrainStreaming : public WorldFixture {
protected:
    /// A grid of block pictures that size, 512 × 256 pixels each.
    void UseGrid(int columns, int rows) {
        CSTerrainData::SetMapSize(fmt::format("{}#{}", columns * 512, rows * 256));
        gTold.clear();
        streamer = MakeComponent<SceneCore>();
        streamer->Register<SceneSectionChunk, Recorder>();
    }

    Ref<SceneCore> streamer;
};

TEST_F(TerrainStreaming, ShowsTheNearRingFirstThenTheWindow) {
    UseGrid(20, 20);
    streamer->Refresh({5, 4});
    const std::vector<Vector2Int> shown = Coords(true);
    // The window reaches 4 columns and 3 rows to each side of (5, 4): 9 × 7 = 63. The 12 told
    // first are columns 4 to 6 and rows 3 to 6, one row before the centre and two after it.
    ASSERT_EQ(shown.size(), 63u);
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 12), ElementsAreArray(Blocks(4, 6, 3, 6)));
    EXPECT_THAT(shown, UnorderedElementsAreArray(Blocks(1, 9, 1, 7)));
    EXPECT_THAT(Coords(false), IsEmpty());
}

TEST_F(TerrainStreaming, TheWindowStopsAtTheGridsEdges) {
    UseGrid(20, 20);
    streamer->Refresh({0, 3});
    EXPECT_THAT(Coords(true), ElementsAreArray(Blocks(0, 4, 0, 6)));

    UseGrid(10, 10);
    streamer->Refresh({9, 5});
    EXPECT_THAT(Coords(true), UnorderedElementsAreArray(Blocks(5, 9, 2, 8)));
    // Numbers run along the rows from 1, with 10 to a row here: (9, 5) is 9 + 50 + 1 = 60.
    for (const Told& told : gTold) EXPECT_EQ(told.imgId, told.coord.x + told.coord.y * 10 + 1);
}

TEST_F(TerrainStreaming, MovingOnHidesTheColumnLeftBehind) {
    UseGrid(20, 20);
    streamer->Refresh({5, 4});
    const std::size_t before = gTold.size();
    streamer->Refresh({6, 4});
    // Only the difference is told: the window goes from columns 1–9 to 2–10, so 7 blocks come, 7
    // go and 56 stay.
    EXPECT_THAT(Coords(true, before), ElementsAreArray(Blocks(10, 10, 1, 7)));
    EXPECT_THAT(Coords(false, before), UnorderedElementsAreArray(Blocks(1, 1, 1, 7)));
    EXPECT_EQ(streamer->ShownCoords()->Count(), 63);
}

TEST_F(TerrainStreaming, ARefreshFarOffTheGridHidesEverything) {
    UseGrid(20, 20);
    streamer->Refresh({5, 4});
    const std::size_t before = gTold.size();
    // What a refresh before the first map gives.
    const auto nowhere = New<CSTerrain>()->dichotomyFind(100, 100);
    // Around INT_MAX or INT_MIN a plain ± 4 would overflow int. (25, 4) is an ordinary miss: its
    // window starts at column 21, and the last column is 19.
    for (const Vector2Int far :
         {nowhere, Vector2Int(INT_MAX, INT_MIN), Vector2Int(INT_MIN, INT_MAX), Vector2Int(25, 4)}) {
        streamer->Refresh(far);
    }
    EXPECT_THAT(Coords(true, before), IsEmpty());
    // 63 in total over four refreshes: once the window is hidden, a further far refresh must not
    // hide a block twice.
    EXPECT_EQ(Coords(false, before).size(), 63u);
}

TEST_F(TerrainStreaming, ClearHidesAllAndTheNextRefreshShowsThemAgain) {
    UseGrid(20, 20);
    streamer->Refresh({5, 4});
    streamer->Clear();
    EXPECT_THAT(Coords(false), UnorderedElementsAreArray(Blocks(1, 9, 1, 7)));
    gTold.clear();
    // The centre is the same as before Clear, so a streamer that skipped an unchanged centre would
    // leave the map blank here.
    streamer->Refresh({5, 4});
    EXPECT_EQ(Coords(true).size(), 63u);
}

TEST_F(TerrainStreaming, ChangingTheMapIdHidesTheBlocksAndNamesTheNewPictures) {
    UseGrid(20, 20);
    streamer->Refresh({5, 4});
    CSTerrainData::mapResName = "north#south";
    CSTerrainData::mNationID = 2;
    CSTerrainData::mapID(77);
    EXPECT_EQ(Coords(false).size(), 63u);
    EXPECT_EQ(SceneChunkUtil::mapResTitle, "south/south");
    EXPECT_EQ(SceneChunkUtil::PicturePath({{3, 2}, 24}), "Scene/south/south_24");
}

TEST_F(TerrainStreaming, BlocksAreNumberedAndComparedByTheirPlace) {
    CSTerrainData::SetMapSize("5120#2560");
    EXPECT_EQ(SceneSectionChunk::DataAt({0, 0}).ImgId, 1);
    EXPECT_EQ(SceneSectionChunk::DataAt({3, 2}).ImgId, 24);
    EXPECT_EQ(SceneChunkData({1, 1}, 5), SceneChunkData({1, 1}, 9));
    EXPECT_FALSE(SceneChunkData({1, 1}, 5) == SceneChunkData({1, 2}, 5));
    // The number wraps as the pictures' names do.
    CSTerrainData::SetMapSize("1572864#256");
    // 65535 + 1 is 65536, which 16 bits hold as 0.
    EXPECT_EQ(SceneSectionChunk::DataAt({65535, 0}).ImgId, 0);
}

TEST_F(TerrainStreaming, APlayersStepStreamsTheBlocksAroundItsCell) {
    LoadMap(OpenMap(100, 60));  // 4800 × 1920 pixels: 10 × 8 blocks.
    gTold.clear();
    const auto terrainRoot = MakeObject("Terrain");
    CSTerrain::Instance()->Build(terrainRoot->GetTransform());
    SceneCore::Singleton->Register<SceneSectionChunk, Recorder>();
    EXPECT_EQ(terrainRoot->GetTransform()->LocalPosition(), engine::Vector3(0, 8 * 256, 15000));

    // The cell's centre is (1224, 2048 − 1280 − 16), measured from the bottom left cell's: block column 2, row 4.
    CSTerrain::Instance()->refreshDisplayMeshCoord(CellAt(25, 40));
    EXPECT_EQ(CSTerrain::Instance()->dichotomyFind(1224, 752), Vector2Int(2, 4));
    EXPECT_EQ(Coords(true).front(), Vector2Int(1, 3));
    // A null cell must show nothing new: the log still holds just the window around (2, 4), cut at
    // column 0 to 7 × 7 blocks.
    CSTerrain::Instance()->refreshDisplayMeshCoord(nullptr);
    EXPECT_THAT(Coords(true), UnorderedElementsAreArray(Blocks(0, 6, 1, 7)));
}

}  // namespace
}  // namespace qv::test

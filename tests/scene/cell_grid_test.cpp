/*
 * Loads small maps, from pictures or raw bytes, and checks what CSMesh, its cells and nodes, and
 * the classes built on them give back. A cell has two properties that can differ: its flags, which
 * come from the file, and the obstacle mark of its node, which can be changed afterwards. LoadMap
 * fills the one grid behind CSMesh::Instance, so cells, nodes and static lists of an earlier map
 * may still be held when the next one comes, and several tests turn on just that.
 */
#include <gmock/gmock.h>

#include "base/file.h"
#include "engine/world/transform.h"
#include "platform/cs_constant_main.h"
#include "scene/grid/cs_block_area_manager.h"
#include "scene/grid/cs_mesh.h"
#include "scene/grid/hot_map_data.h"
#include "scene/grid/node_extend.h"
#include "scene/grid/utility_main.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/paths/cs_a_star.h"
#include "scene/view/camera_control.h"
#include "support/cell_maps.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"
#include "tables/core/map_tables.h"

namespace qv::test {
namespace {

using engine::Vector2;
using testing::ElementsAre;

class Grid : public WorldFixture {
protected:
    // The grid, the avatar index and the main player's cell outlive worlds, so a test that runs after another must
    // not find its map, the avatars that stood on it or where the player stood.
    Grid() {
        mesh->Destroy();
        NodeExtend::Clear();
        CSConstantMain::mainPlayerOldCell = nullptr;
    }

    // The row ends at the first column without a cell, so comparing the result checks the width of
    // the map too.
    static std::vector<int> FlagsOfRow(int y) {
        std::vector<int> flags;
        for (int x = 0; CellAt(x, y); ++x) flags.push_back(CellAt(x, y)->cellType());
        return flags;
    }

    const Ref<CSMesh> mesh = CSMesh::Instance();
};

TEST_F(Grid, CellsRunOnAcrossRowsAndTheListsFollowAnOddCount) {
    mesh->PreLoadEditorCells();
    // After a head of 4 bytes each cell takes half a byte, high half first, and 0x21 holds the
    // last cell of row 0 and the first of row 1. Bit 8 gives flag 4, bit 4 gives 2, bit 2 gives 8
    // and bit 1 none, so F becomes 14. Nine cells leave the F of 0x4F over, and the lists start at
    // the next whole byte.
    LoadMap(3, 3, {9, 9, 9, 9, 0x84, 0x21, 0xF0, 0x00, 0x4F, 1, 0, 2, 0, 1, 0, 0xFF, 0xFF, 1, 0, 0, 1, 5, 0});
    EXPECT_THAT(FlagsOfRow(0), ElementsAre(4, 2, 8));
    EXPECT_THAT(FlagsOfRow(1), ElementsAre(0, 14, 0));
    EXPECT_THAT(FlagsOfRow(2), ElementsAre(0, 0, 2));
    EXPECT_TRUE(NodeAt(0, 0)->Obstacle());
    EXPECT_FALSE(NodeAt(1, 0)->Obstacle());
    EXPECT_TRUE(CellAt(0, 1)->IsHaveType(MapCellType::Normal));
    for (const int type : {MapCellType::Normal, MapCellType::Stall, -1, 33})
        EXPECT_FALSE(CellAt(1, 1)->IsHaveType(type));

    // Counts and pairs are 16-bit numbers, low byte first. The pair 2 and 1 gets the key 1 *
    // 100000 + 2.
    EXPECT_TRUE(mesh->stallageAreaList->Contains(100002));
    // The count FF FF, which is -1 as a signed number, gives an empty list, and the next list is
    // read right after it.
    EXPECT_EQ(mesh->guajiAreaList->Count(), 0);
    EXPECT_TRUE(mesh->safemcList->Contains(mesh->GetKey(5, 256)));
    EXPECT_THAT(log.Messages(), testing::IsEmpty());
}

TEST_F(Grid, FileCutAnywhereLeavesNothingOfTheLastMap) {
    const std::vector<std::uint8_t> whole{0, 0, 0, 0, 0x44, 0x40, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    for (int length = 0; length < std::ssize(whole); ++length) {
        // This map is whole, with three blocked cells and one listed pair, so anything left over
        // from it would show after the cut one.
        LoadMap(3, 1, {0, 0, 0, 0, 0x88, 0x80, 1, 0, 7, 0, 7, 0, 0, 0, 0, 0});
        LoadMap(3, 1, {whole.begin(), whole.begin() + length});
        const int pair = length > 4 ? 2 : 0;
        EXPECT_THAT(FlagsOfRow(0), ElementsAre(pair, pair, length > 5 ? 2 : 0)) << length;
        EXPECT_EQ(PlaceOf(CellAt(2, 0)), Place(2, 0));
        EXPECT_FALSE(NodeAt(2, 0)->Obstacle());
        // The first list needs 4 bytes of head, 2 of cells, 2 of count and 4 for its pair, which
        // makes 12.
        EXPECT_EQ(mesh->stallageAreaList->Count(), length >= 12 ? 1 : 0);
        EXPECT_EQ(log.Count("ends early"), length + 1);
    }
}

TEST_F(Grid, NoCellIsFoundOffTheMapOrWithoutOne) {
    EXPECT_FALSE(CellAt(0, 0));
    LoadMap(OpenMap(3, 2));
    // Cut to 16 bits, the column 65536 would be 0, where there is a cell.
    for (const auto& [x, y] : Places{{3, 0}, {0, 2}, {-1, 1}, {0, -1}, {65536, 0}}) EXPECT_FALSE(CellAt(x, y));
    // Index 5 is 1 * 3 + 2, the last of the six cells.
    EXPECT_EQ(mesh->getEditorCell(5), CellAt(2, 1));
    EXPECT_FALSE(mesh->getEditorCell(6));
    mesh->Destroy();
    EXPECT_FALSE(CellAt(0, 0));

    // The product of these sizes does not fit into 32 bits. Start makes no cells and logs the
    // size.
    CSTerrainData::CellColumns = CSTerrainData::CellRows = 100000;
    mesh->Start();
    EXPECT_FALSE(CellAt(0, 0));
    EXPECT_TRUE(log.Contains("100000 by 100000"));
}

TEST_F(Grid, AGridOrFileThatTheMapBufferCannotHoldGivesNoCellsRatherThanOpenOnes) {
    // The cells of 4,096 by 5,632 fill the buffer, so the head and the lists of their file do not fit.
    EXPECT_TRUE(CSTerrainData::IsSupportedGrid(4096, 5631));
    // At half a byte each, 4096 * 5632 cells take 11534336 bytes, the whole buffer. One row less
    // leaves 2048 bytes for the rest.
    EXPECT_FALSE(CSTerrainData::IsSupportedGrid(4096, 5632));
    LoadMap({"..."});
    // Sizes are given in units of which a cell takes 48 by 32: 196608 / 48 is 4096 and 180224 / 32
    // is 5632. A refused size leaves the former one in place.
    CSTerrainData::SetMapSize("196608#180224");
    EXPECT_TRUE(log.Contains("cannot have the size \"196608#180224\""));
    EXPECT_EQ(CSTerrainData::CellColumns, 3);
    // Written straight into the fields, the size does not pass through SetMapSize, so Start has to
    // refuse it by itself.
    CSTerrainData::CellColumns = 4096;
    CSTerrainData::CellRows = 5632;
    mesh->Start();
    EXPECT_FALSE(CellAt(0, 0));

    // A wall between two open cells, in a file that its area lists make longer than the buffer.
    test::TempFolder folder;
    std::vector<std::uint8_t> file = CellFileOf({".#."});
    file.resize(CSTerrainData::mapBufferCount + 1);
    File::Create(folder / "long.bytes").Write(file);
    CSTerrainData::SetMapSize("144#32");
    CSTerrainData::ReadMapBytes(folder / "long.bytes");
    mesh->Start();
    EXPECT_TRUE(log.Contains("long.bytes' of map"));
    EXPECT_FALSE(CellAt(0, 0));
    // Reading by path and reading from bytes both refuse the file, hence the two messages counted
    // below.
    CSTerrainData::ReadMapBytes(*New<Bytes>(ByteView(file)));
    mesh->Start();
    EXPECT_EQ(log.Count("more than the 11534336 bytes that a map may have"), 2);
    EXPECT_FALSE(CellAt(0, 0));

    // Cut to fit, the same file has its wall, and no path crosses it.
    file.pop_back();
    CSTerrainData::ReadMapBytes(*New<Bytes>(ByteView(file)));
    mesh->Start();
    EXPECT_FALSE(CSTerrainData::IsDataRefused());
    EXPECT_TRUE(NodeAt(1, 0)->Obstacle());
    EXPECT_EQ(CSAStar::FindPath(NodeAt(0, 0), NodeAt(2, 0), false)->Count(), 0);
}

TEST_F(Grid, HeldCellKeepsItsPlaceAcrossMapsAndOthersAreFreed) {
    LoadMap({"...", "..."});
    const Ref<CSCell> held = CellAt(1, 1);
    const Ref<Node> oldNode = held->node();
    const Weak<CSCell> unheld = CellAt(0, 0);
    const Weak<Node> unheldNode = NodeAt(0, 0);
    EXPECT_EQ(oldNode->cell(), held);

    // With 300 columns the index of (1, 1) goes from 4 to 301, yet CellAt gives the held cell for
    // that place again, now with the new map's wall.
    MapPicture larger = OpenMap(300, 300);
    larger[1][1] = '#';
    LoadMap(larger);
    EXPECT_FALSE(unheld);
    EXPECT_FALSE(unheldNode);
    EXPECT_FALSE(oldNode->cell());
    EXPECT_TRUE(held->IsHaveType(MapCellType::Resistance));
    EXPECT_EQ(CellAt(1, 1), held);
    // The old node is cut off from its cell and the grid; the mark changes only through the node
    // that the cell has now.
    oldNode->Obstacle(false);
    EXPECT_TRUE(mesh->Grid().RecordAt(1, 1)->blocked);
    held->node()->Obstacle(false);
    EXPECT_FALSE(mesh->Grid().RecordAt(1, 1)->blocked);

    LoadMap({"."});
    // The place (1, 1) is off this map. The held cell can still be written to, and it serves again
    // once a map has that place.
    held->cellType(2);
    EXPECT_EQ(PlaceOf(held), Place(1, 1));
    LoadMap({"..", ".P"});
    EXPECT_EQ(CellAt(1, 1), held);
    EXPECT_TRUE(held->node()->isProtect());
}

TEST_F(Grid, CellAndNodeDoNotKeepEachOtherAlive) {
    HotMapData::GetMapCells(2, 3);
    const Weak<CSCell> edited = HotMapData::mEditCells[100002];
    // The number is 1 * 65536 + 2: one coordinate in the upper 16 bits, the other in the lower.
    EXPECT_EQ(edited->node()->Coord(), 65538);
    HotMapData::Clear();
    EXPECT_FALSE(edited);

    const auto node = New<Node>(New<CSCell>(3, 7));
    EXPECT_EQ(node->Coord(), 196615);  // A cell that does not hold the node is held by it.
    node->cell()->node(node);
    // The one count is the local variable's. If the cell counted as an owner too, the two would
    // keep each other alive.
    EXPECT_EQ(UseCount(*node), 1);
}

TEST_F(Grid, CentresLieOnThePaddedMapAndLeadBackToTheirCells) {
    LoadMap(OpenMap(4, 9));
    const Ref<CSCell> cell = CellAt(2, 3);
    // Across, the centre is 2 * 48 + 24 = 120. Rows run down while y runs up: the 9 rows take 288,
    // padded to 512, and 512 - 3 * 32 - 16 is 400.
    EXPECT_EQ(cell->LocalPosition2(), Vector2(120, 400));
    EXPECT_EQ(mesh->dichotomyFind(120, 400), cell);
    // This is the lower right corner of the cell. Cells own their right and lower edges, so x = 0
    // belongs to none.
    EXPECT_EQ(mesh->dichotomyFind(144, 384), cell);
    EXPECT_FALSE(mesh->dichotomyFind(0, 400));
    EXPECT_FALSE(mesh->dichotomyFind(-1e30f, NAN));
    EXPECT_EQ(cell->WorldPosition(), Vector2(0));

    const Ref<engine::Transform> space = MakeObject("World")->FindComponent<engine::Transform>();
    space->LocalScale({0.5f, 0.25f, 1});
    space->LocalPosition({1, 2, 3});
    CSCell::mapSpace = space;
    // The scale comes before the shift: 120 * 0.5 + 1 is 61 and 400 * 0.25 + 2 is 102. The depth
    // of the space is left out.
    EXPECT_EQ(cell->WorldPosition3(), engine::Vector3(61, 102, 0));
    EXPECT_EQ(UtilityMain::GetCellWorldPosition(4, 3), Vector2(109, 102));
    // A place for a cell of the map or beyond it, from where the camera rests.
    CameraControl::mCameraCenterPos = {0.5f, -3, 7};
    // The camera's x and y are added to the centre, 120 + 0.5 and 400 - 3, and mapSpace plays no
    // part.
    EXPECT_EQ(UtilityMain::GetWorldPos(2, 3), engine::Vector3(120.5f, 397, 0));
    EXPECT_EQ(UtilityMain::GetWorldPos(-1, 20), engine::Vector3(-23.5f, -147, 0));
    CameraControl::mCameraCenterPos = engine::Vector3(0);
    // The range runs between the centres of the outer columns, 24 and 168, put through mapSpace.
    // It outlasts Destroy.
    EXPECT_EQ(mesh->XRange(), Vector2(13, 85));
    EXPECT_EQ(mesh->YRange(), Vector2(62, 126));
    mesh->Destroy();
    EXPECT_EQ(mesh->XRange(), Vector2(13, 85));
}

TEST_F(Grid, ViewIsClippedToTheMap) {
    LoadMap(OpenMap(35, 45));
    EXPECT_EQ(mesh->GetViewCell()->Count(), 0);
    CSConstantMain::mainPlayerOldCell = CellAt(5, 40);
    const Places view = PlacesOf(mesh->GetViewCell());
    // The view reaches 10 columns right of the player and 13 rows up; the map cuts the rest,
    // leaving columns 0 to 15 and rows 27 to 44. The second place shows that it is listed column
    // by column.
    ASSERT_EQ(view.size(), 16u * 18);
    EXPECT_EQ(view[1], Place(0, 28));
    EXPECT_EQ(view.back(), Place(15, 44));
}

TEST_F(Grid, NeighboursComeDiagonalsFirstByMarkOrByFlag) {
    LoadMap({"#..", "...", "..."});
    // Mark and flag are set at odds: (2, 1) is marked without a flag, (0, 0) flagged without a
    // mark. Passing false goes by the mark, true by the flag.
    NodeAt(2, 1)->Obstacle(true);
    NodeAt(0, 0)->Obstacle(false);
    const auto found = New<NodeList>();
    mesh->GetNeighbours(*NodeAt(1, 1), *found, false);
    EXPECT_EQ(PlacesOf(found), (Places{{0, 0}, {0, 2}, {2, 0}, {2, 2}, {1, 2}, {1, 0}, {0, 1}}));
    found->Clear();
    mesh->GetNeighbours(*NodeAt(1, 0), *found, true);
    EXPECT_EQ(PlacesOf(found), (Places{{0, 1}, {2, 1}, {1, 1}, {2, 0}}));
}

TEST_F(Grid, BlockingAnAreaKeepsItsFlags) {
    LoadMap({"PL#."});
    const auto areas = CSBlockAreaManager::Instance();
    // The pair 9 and 9 is off the map, and neither the x nor the lone 3 at the end blocks a cell.
    areas->SetArea("0_0_1_0_2_0_9_9_x_0_3");
    areas->SetBlockAreaObstacle(true);
    EXPECT_THAT(FlagsOfRow(0), ElementsAre(8, 2, 4, 0));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(NodeAt(x, 0)->Obstacle(), x < 3);
    // Destroy opens the area, and the wall at (2, 0) loses its flag 4 with it. The flags 8 and 2
    // stay.
    areas->Destroy();
    EXPECT_THAT(FlagsOfRow(0), ElementsAre(8, 2, 0, 0));
    for (int x = 0; x < 4; ++x) EXPECT_FALSE(NodeAt(x, 0)->Obstacle());
}

TEST_F(Grid, DoorEdgesAdvanceInTurn) {
    LoadMap(OpenMap(30, 30));
    // Eight numbers make four points, with edges from the first to the second and from the fourth
    // to the third. After the first point, each step of one column adds a cell of the first edge,
    // then one of the second, as (11, 11) and (18, 11). Rows are cut to whole numbers, 9.5 to 9,
    // and cells off the map are left out.
    const std::pair<const char*, Places> doors[] = {
        {"10_10_13_13_20_13_17_10", {{10, 10}, {11, 11}, {18, 11}, {12, 12}, {19, 12}, {13, 13}, {20, 13}}},
        {"10_10_6_8_5_5_5_9", {{10, 10}, {9, 9}, {8, 9}, {7, 8}, {6, 8}}},  // Left and up; the second edge is upright.
        {"28_1_31_4_0_0_0_0", {{28, 1}, {29, 2}}},
        {"1_1_2_2_3_3_4", {}},
        {"10_10_13_x_20_13_17_10_12_12", {}},  // The points after a bad one do not take its place.
        {"2_9_4_5_0_0_0_0", {{2, 9}, {3, 7}, {4, 5}}},
    };
    for (const auto& [coord, cells] : doors) {
        UtilityMain::SetDoor(coord);
        EXPECT_EQ(PlacesOf(UtilityMain::doorList), cells) << coord;
    }
    // Passing true blocks the cells of the door set last, and false opens them.
    UtilityMain::SetBlockAreaCross(true);
    EXPECT_TRUE(NodeAt(3, 7)->Obstacle());
    UtilityMain::SetBlockAreaCross(false);
    EXPECT_FALSE(NodeAt(3, 7)->Obstacle());
}

TEST_F(Grid, AreasAndDoorsComeFromTheirTableRows) {
    LoadMap(OpenMap(30, 30));
    const auto area = New<TABLE::BLOCKAREA>();
    area->type(4);
    area->coord("2_9_4_5_0_0_0_0");
    BlockAreaTableManager::Instance()->Dic()->Set(4, area);
    CSBlockAreaManager::Instance()->Init(4);
    CSBlockAreaManager::Instance()->SetBlockAreaObstacle(true);
    EXPECT_TRUE(NodeAt(2, 9)->Obstacle());
    EXPECT_TRUE(NodeAt(4, 5)->Obstacle());
    UtilityMain::InitBlockArea(4);
    const Ref<List<Ref<CSCell>>> door = UtilityMain::doorList;
    EXPECT_EQ(PlacesOf(door), (Places{{2, 9}, {3, 7}, {4, 5}}));
    UtilityMain::InitBlockArea(4);
    // Each call makes a new list and empties the former one, so whoever still holds that sees no
    // cells.
    EXPECT_NE(UtilityMain::doorList, door);
    EXPECT_EQ(door->Count(), 0);
    EXPECT_EQ(UtilityMain::doorList->Count(), 3);
    UtilityMain::InitBlockArea(5);
    EXPECT_EQ(PlacesOf(UtilityMain::doorList), Places{});
    // The table is shared, so the row must not stay in it for later tests.
    BlockAreaTableManager::Instance()->Dispose();
}

TEST_F(Grid, AvatarIndexListsAnIdOnceByPlaceAndKind) {
    LoadMap({".."});
    for (const int id : {5, 5, 0, 6}) NodeExtend::AddAvatarID(NodeAt(1, 0), EAvatarType::NPC, id);
    NodeExtend::AddAvatarID(nullptr, EAvatarType::NPC, 7);
    EXPECT_FALSE(NodeExtend::GetAvatarList(NodeAt(1, 0), EAvatarType::Pet));
    EXPECT_FALSE(NodeExtend::GetAvatarList(NodeAt(0, 0), EAvatarType::NPC));
    const auto ids = NodeExtend::GetAvatarList(NodeAt(1, 0), EAvatarType::NPC);
    EXPECT_THAT(ids->Span(), ElementsAre(5, 6));

    // An avatar can still take itself out after the map has gone, or changed.
    const Ref<CSCell> stoodOn = CellAt(1, 0);
    mesh->Destroy();
    // The index goes by place, and the held cell still knows its own without a map.
    NodeExtend::RemoveAvatarID(stoodOn->node(), EAvatarType::NPC, 5);
    LoadMap({"..."});
    NodeExtend::RemoveAvatarID(stoodOn->node(), EAvatarType::NPC, 6);
    EXPECT_FALSE(NodeExtend::IsHaveAvatar(NodeAt(1, 0), EAvatarType::NPC));
    // An emptied list stays in the index until Clear, so getting a list does not mean that an
    // avatar is there.
    EXPECT_EQ(NodeExtend::GetAvatarList(NodeAt(1, 0), EAvatarType::NPC), ids);
    NodeExtend::Clear();
    EXPECT_FALSE(NodeExtend::GetAvatarList(NodeAt(1, 0), EAvatarType::NPC));
}

}  // namespace
}  // namespace qv::test

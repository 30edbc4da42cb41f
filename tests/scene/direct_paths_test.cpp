/*
 * Checks the path search, the fight geometry and the cell arithmetic on tiny maps whose results
 * can be worked out by hand. Each test that needs a grid loads one first, with '#' for a cell that
 * resists, and may then mark single nodes as obstacles. The searches read that shared grid, so
 * loading must come before a node or cell is looked up. Results are turned into plain column and
 * row pairs, so that a failure prints places instead of pointers.
 */
#include <gtest/gtest.h>

#include "scene/grid/node_extend.h"
#include "scene/grid/utility_main.h"
#include "scene/paths/cs_direct_path.h"
#include "scene/paths/cs_path_data.h"
#include "scene/paths/cs_paths.h"
#include "scene/paths/qv_math.h"
#include "scene/paths/utility_main_fight.h"
#include "support/cell_maps.h"

namespace qv::test {
namespace {

using Fight = UtilityMainFight;

// The place expected when a search yields no cell; negative coordinates cannot be mistaken for a
// real cell such as (0, 0).
constexpr Place kNowhere{-1, -1};

// Hands the path code whatever walk state the test has set. CurrentWalk returns a copy, so a
// change to the state shows from the next call on.
struct Walker final : Object, IPathWalker {
    WalkState CurrentWalk() override { return state; }

    WalkState state;
};

// Looks each place up in the grid loaded at that moment, so the list must be built after LoadMap.
Ref<NodeList> PathOver(const Places& places) {
    auto path = New<NodeList>();
    for (const auto& [x, y] : places) path->Add(NodeAt(x, y));
    return path;
}

TEST(DirectPath, GoesStraightAndThenDiagonally) {
    LoadMap(OpenMap(8, 8));
    // From (2, 2) to (7, 4) the way is 5 columns and 2 rows: the 3 surplus columns are walked
    // straight first, then 2 diagonal steps close the rest. In the second case rows are the longer
    // side, and the third is diagonal throughout.
    const Places paths[] = {
        {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 4}},
        {{2, 6}, {2, 5}, {2, 4}, {1, 3}},
        {{2, 2}, {1, 3}, {0, 4}},
    };
    for (const Places& path : paths) {
        const Ref<NodeList> ends = PathOver({path.front(), path.back()});
        EXPECT_EQ(PlacesOf(CSDirectPath::FindPath(ends[0], ends[1])), path);
    }
    // (6, 3) is the first diagonal step of that path. One blocked node gives an empty list, not
    // the part before it and not a way round.
    NodeAt(6, 3)->Obstacle(true);
    EXPECT_EQ(CSDirectPath::FindPath(NodeAt(2, 2), NodeAt(7, 4))->Count(), 0);
}

TEST(DirectPath, StraightWalkStopsAtResistanceOnly) {
    LoadMap({"...#..."});
    NodeAt(1, 0)->Obstacle(true);
    const auto walk = [](int direction, int step) {
        const auto path = New<NodeList>();
        CSDirectPath::GetDirectionPath(direction, CellAt(0, 0), step, *path);
        return PlacesOf(path);
    };
    // A stride of 2 lands on columns 2, 4 and 6, so neither the obstacle on 1 nor the '#' on 3 is
    // touched.
    EXPECT_EQ(walk(CSDirection::Right, 2), (Places{{0, 0}, {2, 0}, {4, 0}, {6, 0}}));
    // A stride of 3 would land on the '#' at column 3. The expected walk then goes cell by cell up
    // to it, and passes the obstacle on column 1.
    EXPECT_EQ(walk(CSDirection::Right, 3), (Places{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(walk(CSDirection::None, 1), (Places{{0, 0}}));
}

TEST(DirectPath, ObstructedStepTriesTheDirectionsBeside) {
    LoadMap({"...", ".#.", "..."});
    const auto step = [](int direction, int cells) {
        return PlaceOf(CSDirectPath::FindObstructPath(NodeAt(0, 0), direction, cells));
    };
    // Two cells to the lower right run into the '#' at (1, 1), so the direction beside it, down,
    // is taken. Once (0, 2) is blocked too, the other neighbour, right, gives (2, 0).
    EXPECT_EQ(step(CSDirection::Right_Down, 2), Place(0, 2));
    NodeAt(0, 2)->Obstacle(true);
    EXPECT_EQ(step(CSDirection::Right_Down, 2), Place(2, 0));
    // Three cells from the corner leave the 3 × 3 map whichever of the directions is tried.
    EXPECT_EQ(step(CSDirection::Right_Down, 3), kNowhere);
    EXPECT_EQ(step(CSDirection::Right, 0), kNowhere);
    EXPECT_EQ(step(CSDirection::None, 1), kNowhere);
}

TEST(ControllerPath, DependsOnKindMotionAndControl) {
    LoadMap({"....", "...."});
    // The index outlives tests: only this NPC stands on the map.
    NodeExtend::Clear();
    NodeExtend::AddAvatarID(NodeAt(2, 0), EAvatarType::NPC, 1);
    const auto walker = New<Walker>();
    WalkState& state = walker->state;
    state = {.oldCell = CellAt(0, 0), .newCell = CellAt(1, 0), .target = CellAt(3, 0)};
    // Standing still, the walker starts from its old cell, and the NPC on (2, 0) does not stand in
    // the way of one who is not the main player.
    EXPECT_EQ(PlacesOf(CSPaths::getPath(walker)), (Places{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));

    // From here on the walker is in motion, so paths begin at the new cell, (1, 0), and no longer
    // at the old one.
    state.isMoving = true;
    EXPECT_EQ(PlacesOf(CSPaths::getPath(walker, CSDirection::Down, 1)), (Places{{1, 0}, {1, 1}}));
    EXPECT_EQ(PlacesOf(CSPaths::getForntLinePath(walker, 2)), (Places{{1, 0}, {3, 0}}));
    const Places detour{{1, 0}, {2, 1}, {3, 0}};
    // The main player walks round the NPC through (2, 1). Below, a real obstacle on the same node
    // forces that detour on the others as well.
    state.isMainPlayer = true;
    EXPECT_EQ(PlacesOf(CSPaths::getPath(walker)), detour);
    state.isMainPlayer = false;
    NodeAt(2, 0)->Obstacle(true);
    EXPECT_EQ(PlacesOf(CSPaths::getPath(walker)), detour);

    state.isControlled = true;
    EXPECT_EQ(CSPaths::getPath(walker)->Count(), 0);
    EXPECT_EQ(CSPaths::getPath(walker, CSDirection::Down, 1)->Count(), 0);
    state.isControlled = false;
    // A target equal to the old cell means no path, even though this moving walker would start
    // from the new cell.
    state.target = state.oldCell;
    EXPECT_EQ(CSPaths::getPath(walker)->Count(), 0);
    EXPECT_EQ(CSPaths::getPath(nullptr, CSDirection::Down, 1)->Count(), 0);
    NodeExtend::Clear();
}

TEST(ControllerPath, HolderTakesAllButTheFirstNode) {
    LoadMap({"..."});
    const auto holder = New<CSPathData>();
    // Without a path the holder gives an empty list, but for a path of a single node it gives null
    // and keeps the node, so callers have to expect both.
    EXPECT_EQ(holder->GetPathNode()->Count(), 0);
    holder->PathArray(PathOver({{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(PlacesOf(holder->GetPathNode()), (Places{{1, 0}, {2, 0}}));
    EXPECT_EQ(holder->PathArray()->Count(), 0);
    holder->PathArray(PathOver({{0, 0}}));
    EXPECT_FALSE(holder->GetPathNode());
    EXPECT_EQ(holder->PathArray()->Count(), 1);
}

TEST(FightGeometry, DirectionsGoBySignsOrByTheLongerAxis) {
    const CSCell centre(5, 5);
    for (int direction = 0; direction < 8; ++direction) {
        const CSCell to(5 + 3 * StepOf(direction).x, 5 + 3 * StepOf(direction).y);
        // Three steps along each of the eight directions must lead back to that direction by both
        // methods.
        EXPECT_EQ(Fight::GetDirection(centre, to), direction);
        EXPECT_EQ(Fight::GetObstacleDir(5, 5, to.x, to.y), direction);
    }
    // The offset is (4, 1). By signs both axes are positive, hence the lower right; by the longer
    // axis 4 beats 1, hence plain right.
    EXPECT_EQ(Fight::GetDirection(centre, CSCell(9, 6)), CSDirection::Right_Down);
    EXPECT_EQ(Fight::GetObstacleDir(5, 5, 9, 6), CSDirection::Right);
    EXPECT_EQ(Fight::GetObstacleDir(5, 5, 4, 1), CSDirection::Up);
    EXPECT_EQ(Fight::GetDirection(centre, centre), CSDirection::Down);
    EXPECT_EQ(Fight::GetObstacleDir(5, 5, 5, 5), CSDirection::None);
}

TEST(FightGeometry, CellsAheadRespectTheEdges) {
    LoadMap(OpenMap(17, 8));
    EXPECT_EQ(PlaceOf(Fight::GetTargetCoord(CSDirection::Right_Up, CellAt(5, 5))), Place(16, 0));
    EXPECT_EQ(PlaceOf(Fight::GetTargetCoord(CSDirection::Down, CellAt(5, 5))), kNowhere);
    EXPECT_EQ(PlaceOf(Fight::GetTargetCoord(CSDirection::None, CellAt(5, 5))), Place(0, 0));
    EXPECT_EQ(PlaceOf(Fight::GetFrontLineCoord(CSDirection::Left, CellAt(4, 4), 3)), Place(1, 4));
    // Three cells left of column 3 is column 0, which is on the map and is still turned down.
    EXPECT_EQ(PlaceOf(Fight::GetFrontLineCoord(CSDirection::Left, CellAt(3, 4), 3)), kNowhere);
    EXPECT_EQ(PlacesOf(Fight::GetValidCoordList(0, 3, CSDirection::Right_Up)), (Places{{0, 2}, {1, 3}, {1, 4}}));

    NodeAt(8, 5)->Obstacle(true);
    // The line runs right, along the longer axis of (4, 1), so the obstacle on (8, 5) is met at
    // the third step and not within two.
    EXPECT_FALSE(Fight::IsObstacleFrontLine(*CellAt(5, 5), *CellAt(9, 6), 2));
    EXPECT_TRUE(Fight::IsObstacleFrontLine(*CellAt(5, 5), *CellAt(9, 6), 3));
    // The obstacle under the starting cell does not count, and the huge length must end at the
    // map's edge without overflowing.
    EXPECT_FALSE(Fight::IsObstacleFrontLine(CSDirection::Left, *CellAt(8, 5), INT_MAX));
}

TEST(FightGeometry, CornersAreStraightenedAndStepsOutFound) {
    LoadMap({"...", "...", "..."});
    const Ref<NodeList> path = PathOver({{0, 0}, {1, 0}, {2, 1}});
    NodeAt(1, 1)->Obstacle(true);
    // (1, 0) and (1, 1) both join the ends of this path. The corner moves to (1, 1) only when that
    // node is free.
    Fight::FindLineCanWalk(path);
    EXPECT_EQ(path[1], NodeAt(1, 0));
    NodeAt(1, 1)->Obstacle(false);
    Fight::FindLineCanWalk(path);
    EXPECT_EQ(path[1], NodeAt(1, 1));
    EXPECT_EQ(QVMath::FindMoveRequesetReqIndex(path, CellAt(1, 1)), 1);
    // The last node of the path is not reported, and neither, below, is another cell object with
    // the coordinates of a node on it: the match goes by identity.
    EXPECT_EQ(QVMath::FindMoveRequesetReqIndex(path, CellAt(2, 1)), -1);
    EXPECT_EQ(QVMath::FindMoveRequesetReqIndex(path, New<CSCell>(1, 1)), -1);

    LoadMap({".#", "#."});
    path->Clear();
    QVMath::FindCanWalkArea(*path, CellAt(1, 1));
    EXPECT_EQ(path->Count(), 0);
    QVMath::FindCanWalkArea(*path, CellAt(0, 0));
    EXPECT_EQ(PlacesOf(path), (Places{{0, 0}, {1, 1}, {0, 0}}));
}

TEST(CellArithmetic, SpeedsPackedIdsAndNumberTexts) {
    // A cell is 48 × 32 pixels, so half a second per cell means 96 pixels a second across and 64
    // down; the diagonal is √(96² + 64²) ≈ 115.378.
    EXPECT_FLOAT_EQ(QVMath::GetAndAddSpeed(CSDirection::Right_Down, 0.5f), 115.37764f);
    EXPECT_EQ(QVMath::GetAndAddSpeed(CSDirection::Down, 0.5f), 64);
    EXPECT_EQ(QVMath::GetAndAddSpeed(CSDirection::Left, 0.5f), 96);
    EXPECT_EQ(QVMath::GetAndAddSpeed(CSDirection::None, 0.5f), 0);

    // The halves are added, not joined bit by bit: 1 × 2³² − 1 = 4294967295, so a negative low
    // half borrows one from the high half.
    EXPECT_EQ(QVMath::MergeInt(1, -1), 4294967295);
    EXPECT_EQ(QVMath::GetProPerty(QVMath::MergeInt(-3, 4)), -3);
    EXPECT_EQ(MapTools::MergeInt(1, -1), 4294967295);
    EXPECT_EQ(MapTools::GetProPerty(MapTools::MergeInt(-3, 4)), -3);
    EXPECT_EQ(MapTools::GetProPertyValue(MapTools::MergeInt(-3, 4)), 4);
    EXPECT_EQ(MapTools::GetProPertyValue(MapTools::MergeInt(7, -2)), -2);
    EXPECT_TRUE(QVMath::IsDotInArea(CSCell(2, 7), 5, 7, 2, 1));

    // The width counts characters: 七 is one, though three bytes in UTF-8, so two zeros are put
    // before it. Longer texts are not cut.
    EXPECT_EQ(UtilityMain::StringConvertString(u"七", 3), u"00七");
    EXPECT_EQ(UtilityMain::StringConvertString(u"1234", 3), u"1234");
    EXPECT_EQ(UtilityMain::GetIntToString(-1), "");
}

}  // namespace
}  // namespace qv::test

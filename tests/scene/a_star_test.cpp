/*
 * Checks the path searches of CSAStar against a second, plain search written here, then pins down
 * single rules: who blocks the way, where a line search stops, how long a path may be. Pictures of
 * letters become maps through LoadMap or Populate, Find runs one kind of search on the loaded map,
 * and PlacesOf turns the resulting nodes into places that can be compared. The map, the avatar
 * index and the static switches are shared by these steps, so a map has to be loaded before Find
 * looks up its nodes.
 */
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "core/cs_misc.h"
#include "scene/grid/node_extend.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/paths/cs_a_star.h"
#include "scene/paths/cs_a_star_util.h"
#include "support/allocations.h"
#include "support/cell_maps.h"

namespace qv::test {
namespace {

// The order matters: IsFiringPlace takes the kinds from FrontLine on as line searches, and the
// random test casts 0 to 4 to a kind.
enum class Kind { Plain, MainPlayer, OldStyleMap, FrontLine, SpecifiedDistance };

Places Find(Kind kind, Place from, Place to, int distance = 0) {
    const Ref<Node> start = NodeAt(from.first, from.second);
    const Ref<Node> goal = NodeAt(to.first, to.second);
    // Plain and OldStyleMap call FindPath with the same arguments, so only this static tells them
    // apart, and it must be set before the search.
    CSTerrainData::MapType = kind == Kind::Plain || kind == Kind::MainPlayer ? 0 : 1;
    if (kind == Kind::FrontLine) return PlacesOf(CSAStar::FrontLinePath(start, goal, distance));
    if (kind == Kind::SpecifiedDistance) return PlacesOf(CSAStar::SpecifiedDistancePath(start, goal, distance));
    return PlacesOf(CSAStar::FindPath(start, goal, kind == Kind::MainPlayer));
}

/// Loads the picture, with an NPC on each 'n' and a player on each 'p' and 'P'.
void Populate(const MapPicture& picture) {
    LoadMap(picture);
    NodeExtend::Clear();
    for (int y = 0; y < std::ssize(picture); ++y) {
        for (int x = 0; x < std::ssize(picture[y]); ++x) {
            const char cell = picture[y][x];
            if (cell == 'n') NodeExtend::AddAvatarID(NodeAt(x, y), EAvatarType::NPC, 1);
            // A 'P' gets a player too, yet PlainSearch walks through it: on such a protected cell
            // players do not block.
            if (cell == 'p' || cell == 'P') NodeExtend::AddAvatarID(NodeAt(x, y), EAvatarType::Player, 1);
        }
    }
}

/// The rules of the searches in their plainest form, with linked nodes and a heap of pointers, sharing no code.
class PlainSearch {
public:
    PlainSearch(const MapPicture& picture, Kind kind, Place goal, int distance)
        : mPicture(picture), mKind(kind), mGoal(goal), mDistance(distance) {}

    Places From(Place start) {
        if (start == mGoal || Look(start) == '#' || Look(mGoal) == '#') return {};
        // The heap and the parent links keep pointers to the spots, which works because std::map
        // never moves its entries while it grows.
        Push(&mSpots.try_emplace(start, Spot{start}).first->second);
        while (mHeap.size() > 1) {
            Spot* spot = Pop();
            // The check comes when a spot leaves the heap, not when it is reached, and it covers
            // the start as well.
            if (spot->place == mGoal || IsFiringPlace(spot->place)) return WayTo(spot);
            // The order of the steps decides between cells of equal f, so it follows the order in
            // which CSMesh::GetNeighbours lists them, diagonals first.
            for (const Place& step : Places{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                Reach({spot->place.first + step.first, spot->place.second + step.second}, spot,
                      step.first != 0 && step.second != 0 ? 1.4f : 1.0f);
            }
            spot->closed = true;
        }
        return {};
    }

private:
    struct Spot {
        Place place;
        float g = 0;
        float f = 0;
        bool closed = false;
        Spot* parent = nullptr;
    };

    // Places off the map read as walls, so the callers need no range check of their own.
    char Look(Place at) const {
        return InRange(at.second, mPicture.size()) && InRange(at.first, mPicture[0].size())
                   ? mPicture[at.second][at.first]
                   : '#';
    }
    Place Gap(Place at) const { return {std::abs(at.first - mGoal.first), std::abs(at.second - mGoal.second)}; }
    bool IsOnLine(Place at) const {
        const auto [a, b] = Gap(at);
        return a == 0 || b == 0 || a == b;
    }
    bool IsFiringPlace(Place at) const {
        // With the goal at (5, 0) and a distance of 2, (3, 0) and (3, 2) are firing places; (4, 0)
        // is too near and (3, 1) is off every line.
        return mKind >= Kind::FrontLine && IsOnLine(at) && std::max(Gap(at).first, Gap(at).second) == mDistance;
    }

    void Reach(Place at, Spot* from, float cost) {
        // The goal is exempt, so a way can end on a cell where an avatar stands.
        const bool avoids = mKind != Kind::Plain && mKind != Kind::OldStyleMap && at != mGoal;
        if (Look(at) == '#' || (avoids && (Look(at) == 'n' || Look(at) == 'p'))) return;
        float g = from->g + cost;
        float h = static_cast<float>(Gap(at).first + Gap(at).second);
        if (Gap(at) == Place(1, 1)) h = 1.4f;
        if (mKind == Kind::FrontLine && IsOnLine(at)) h = 0.6f;
        if (IsFiringPlace(at)) {
            // Taking 100 off both parts lowers f by 200, which draws a firing place towards the
            // top of the heap.
            g -= 100;
            h -= 100;
        }
        const auto [entry, fresh] = mSpots.try_emplace(at);
        Spot& spot = entry->second;
        // A closed spot is final, even if a cheaper way to it turns up later. At equal g the first
        // parent stays.
        if (spot.closed || !(fresh || g < spot.g)) return;
        // OldStyleMap orders the heap by the estimate alone, the other kinds by g + h. A waiting
        // spot that gets a cheaper way is rewritten where it sits and not moved in the heap, which
        // also affects the order in which cells are taken.
        spot = {at, g, mKind == Kind::OldStyleMap ? h : g + h, false, from};
        if (fresh) Push(&spot);
    }

    // Slot 0 stays unused, so the parent of i is i / 2 and a heap of size 1 is empty. A new spot
    // passes its parent only with a smaller f.
    void Push(Spot* spot) {
        mHeap.push_back(spot);
        for (auto i = mHeap.size() - 1; i > 1 && mHeap[i]->f < mHeap[i / 2]->f; i /= 2)
            std::swap(mHeap[i], mHeap[i / 2]);
    }
    Spot* Pop() {
        Spot* top = std::exchange(mHeap[1], mHeap.back());
        mHeap.pop_back();
        for (std::size_t i = 1; 2 * i < mHeap.size();) {
            // Of two children with equal f the right one is chosen. Changing this, or the strict
            // comparison below, can change which of several equally good ways comes out.
            const bool left = 2 * i + 1 == mHeap.size() || mHeap[2 * i]->f < mHeap[2 * i + 1]->f;
            const std::size_t child = left ? 2 * i : 2 * i + 1;
            if (!(mHeap[i]->f > mHeap[child]->f)) break;
            std::swap(mHeap[i], mHeap[child]);
            i = child;
        }
        return top;
    }

    Places WayTo(const Spot* spot) const {
        Places way;
        // A line search ends short of the goal, which is then added as the last place of the way.
        if (spot->place != mGoal) way.push_back(mGoal);
        for (; spot; spot = spot->parent) way.push_back(spot->place);
        return {way.rbegin(), way.rend()};
    }

    const MapPicture& mPicture;
    Kind mKind;
    Place mGoal;
    int mDistance;
    std::map<Place, Spot> mSpots;
    std::vector<Spot*> mHeap{nullptr};
};

/// The avatar index and the switch outlive a test, and a test that runs after another must not meet its avatars.
class AStar : public testing::Test {
protected:
    AStar() {
        NodeExtend::Clear();
        CSAStarUtil::isCanCrossScene = false;
    }
    // Nor may the next test meet them, and the kind of map is left as it expects: a new one.
    ~AStar() override {
        NodeExtend::Clear();
        CSAStarUtil::isCanCrossScene = false;
        CSTerrainData::MapType = 0;
    }
};

TEST_F(AStar, EverySearchTakesTheSameCellsAsThePlainRules) {
    std::mt19937 random(1);
    // std::mt19937 gives the same numbers with every standard library, which the standard
    // distributions do not, so a failing map and query can be met again anywhere.
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    int found = 0;
    for (int map = 0; map < 12; ++map) {
        const int columns = 5 + below(40);
        const int rows = 5 + below(40);
        MapPicture picture = OpenMap(columns, rows);
        // Map 0 stays open, and map 11 gets 11 letters for every 12 cells, some landing on others.
        // Five of the eight letters are walls.
        for (int i = 0; i < columns * rows * map / 12; ++i) picture[below(rows)][below(columns)] = "#####npP"[below(8)];
        Populate(picture);
        for (int query = 0; query < 100; ++query) {
            const auto kind = static_cast<Kind>(query % 5);
            const Place start{below(columns), below(rows)};
            const Place goal{below(columns), below(rows)};
            const int distance = below(5);
            const Places expected = PlainSearch(picture, kind, goal, distance).From(start);
            ASSERT_EQ(Find(kind, start, goal, distance), expected) << "map " << map << ", query " << query;
            found += !expected.empty();
        }
    }
    // Two empty paths agree as well, so the comparison says little unless many of the 1200 queries
    // find a way.
    EXPECT_GT(found, 500);
}

TEST_F(AStar, MainPlayerGoesRoundAWallAndAnNpc) {
    Populate({"..#..",  //
              "..n..",  //
              "..#..",  //
              "..#..",  //
              "....."});
    EXPECT_EQ(Find(Kind::Plain, {0, 1}, {4, 1}), (Places{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // A diagonal step may pass the corner of a wall: the one from (1, 3) to (2, 4) goes by the
    // wall at (2, 3).
    EXPECT_EQ(Find(Kind::MainPlayer, {1, 1}, {3, 1}), (Places{{1, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 3}, {3, 2}, {3, 1}}));
    EXPECT_EQ(Find(Kind::MainPlayer, {0, 1}, {2, 1}).size(), 3u);
}

TEST_F(AStar, PlayersBlockUnlessTheSceneLetsThemCross) {
    Populate({".p.n."});
    EXPECT_EQ(Find(Kind::MainPlayer, {0, 0}, {2, 0}), Places{});
    CSAStarUtil::isCanCrossScene = true;
    EXPECT_EQ(Find(Kind::MainPlayer, {0, 0}, {2, 0}).size(), 3u);
    // The switch lets the way pass players only; the NPC at (3, 0) still bars the row.
    EXPECT_EQ(Find(Kind::MainPlayer, {0, 0}, {4, 0}), Places{});
}

TEST_F(AStar, LineSearchJumpsFromTheFiringPlaceToTheGoal) {
    LoadMap(OpenMap(8, 8));
    EXPECT_EQ(Find(Kind::FrontLine, {0, 0}, {5, 0}, 2), (Places{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}}));
    // The start is already 3 columns and 3 rows from the goal, so it is the firing place itself.
    EXPECT_EQ(Find(Kind::SpecifiedDistance, {1, 1}, {4, 4}, 3), (Places{{1, 1}, {4, 4}}));
}

TEST_F(AStar, TheScriptsMeasuresFollowTheGapInColumnsAndRows) {
    LoadMap(OpenMap(8, 8));
    const Ref<Node> from = NodeAt(2, 2);
    // On a line, the measures by distance give 0.4 at the distance and 0.8 elsewhere. Off every
    // line they fall back to the plain ones: for (5, 6) the gap is 3 and 4, hence an estimate of 7
    // and a step of 1.
    struct Case {
        Place to;
        int distance;
        bool specified;
        float step, estimate, frontLine, lineByDistance, stepByDistance;
    };
    const Case cases[] = {
        {{3, 3}, 1, true, 1.4f, 1.4f, 0.6f, 0.4f, 0.4f},  // one diagonal step
        {{2, 5}, 3, true, 1, 3, 0.6f, 0.4f, 0.4f},        // in the column, at the distance
        {{6, 2}, 3, false, 1, 4, 0.6f, 0.8f, 0.8f},       // in the row, not at it
        {{5, 6}, 3, false, 1, 7, 7, 7, 1},                // off every line
        {{2, 2}, 0, true, 1, 0, 0.6f, 0.4f, 0.4f},        // the same cell
    };
    for (const Case& entry : cases) {
        const Ref<Node> to = NodeAt(entry.to.first, entry.to.second);
        engine::Vector2 written{};
        const engine::Vector2 gap = CSAStarUtil::Direction(*from, *to, written);
        EXPECT_EQ(gap, engine::Vector2(std::abs(entry.to.first - 2), std::abs(entry.to.second - 2)));
        EXPECT_EQ(written, gap);
        EXPECT_EQ(CSAStarUtil::IsSpecifiedGoal(*from, *to, entry.distance), entry.specified);
        EXPECT_EQ(CSAStarUtil::HeuristicCloselyCost(*from, *to, 5, 5), entry.step);
        EXPECT_EQ(CSAStarUtil::HeuristicCloselyCost_FrontLine(*from, *to), entry.step);
        EXPECT_EQ(CSAStarUtil::HeuristicEstimateCost(*from, *to), entry.estimate);
        EXPECT_EQ(CSAStarUtil::HeuristicEstimateCost_FrontLine(*from, *to), entry.frontLine);
        EXPECT_EQ(CSAStarUtil::HeuristicEstimateCost_FrontLine_Distance(*from, *to, entry.distance),
                  entry.lineByDistance);
        EXPECT_EQ(CSAStarUtil::HeuristicCloselyCost_FrontLine_Distance(*from, *to, entry.distance),
                  entry.stepByDistance);
    }
    EXPECT_THROW(CSAStarUtil::HeuristicEstimateCost(*from, *New<Node>()), NullReferenceError);
}

TEST_F(AStar, PathHasAThousandNodesAtMost) {
    LoadMap(OpenMap(1010, 1));
    EXPECT_EQ(Find(Kind::Plain, {0, 0}, {999, 0}).size(), 1000u);
    EXPECT_EQ(Find(Kind::Plain, {0, 0}, {1000, 0}).size(), 0u);
    // The firing place is (998, 0): 999 nodes up to there and the goal make 1000. One column
    // further it would be 1001, and the result is empty rather than cut short.
    EXPECT_EQ(Find(Kind::FrontLine, {0, 0}, {1003, 0}, 5).size(), 1000u);
    EXPECT_EQ(Find(Kind::FrontLine, {0, 0}, {1004, 0}, 5).size(), 0u);
}

TEST_F(AStar, UnusableEndsEmptyTheSharedList) {
    LoadMap({"..."});
    // The second LoadMap replaces the nodes, so this one belongs to a map that is gone, although
    // its place exists on the new map too.
    const Ref<Node> ofTheLastMap = NodeAt(2, 0);
    LoadMap({"..."});
    for (const Ref<Node>& end : {Ref<Node>(), ofTheLastMap, New<Node>(New<CSCell>(-5, 900))}) {
        const Ref<NodeList> path = CSAStar::FindPath(NodeAt(0, 0), NodeAt(1, 0), false);
        // Both ends are taken from the very list that the search refills, so they have to outlast
        // its emptying.
        EXPECT_EQ(PlacesOf(CSAStar::FindPath(path[1], path[0], false)), (Places{{1, 0}, {0, 0}}));
        CSAStar::FindPath(end, NodeAt(1, 0), false);
        EXPECT_EQ(path->Count(), 0);
        EXPECT_EQ(CSAStar::FindPath(NodeAt(1, 0), end, false)->Count(), 0);
    }
}

TEST_F(AStar, SeesWhatScriptsChangeAndAllocatesNothingOnceWarm) {
    LoadMap({"..#.."});
    const Ref<Node> start = NodeAt(0, 0);
    const Ref<Node> goal = NodeAt(4, 0);
    NodeAt(2, 0)->Obstacle(false);
    EXPECT_EQ(CSAStar::FindPath(start, goal, true)->Count(), 5);

    // Counting starts after one search has run, and covers both a search that finds a way and one
    // that finds none.
    const AllocationCounter allocations;
    EXPECT_EQ(CSAStar::FindPath(goal, start, true)->Count(), 5);
    NodeAt(3, 0)->Obstacle(true);
    EXPECT_EQ(CSAStar::FindPath(start, goal, true)->Count(), 0);
    EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
}  // namespace qv::test

/*
 * Times grid path searches on two generated maps of 1000 by 800 cells: the client's own search,
 * the same search written with standard containers, and a textbook A*. `Run` draws the queries,
 * builds one search for the map, answers each query once to check its outcome and warm the
 * buffers, then times the whole set. `Client` and `Plain` work on the global mesh and avatar
 * table, which `LoadCrowded` refills for each run, while `Textbook` keeps a map of its own without
 * avatars. Two further benchmarks set the parsing of a map against a plain copy of as many
 * records. The ratios at the end pair the results by benchmark name.
 */
#include <algorithm>
#include <cstring>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

#include "scene/grid/cs_mesh.h"
#include "scene/grid/node_extend.h"
#include "scene/paths/cs_a_star.h"
#include "scene/paths/cs_a_star_util.h"
#include "support/allocations.h"
#include "support/cell_maps.h"
#include "support/ratio.h"

namespace qv::bench {
namespace {

using test::MapPicture;
using test::Place;

// Both sizes are multiples of `kRoom`, so 25 by 20 whole rooms fit and `Rooms` never writes past
// the edge.
constexpr int kColumns = 1000;
constexpr int kRows = 800;
constexpr int kRoom = 40;
/// A free cell that both maps wall in.
constexpr Place kSealed{kColumns - 10, kRows - 10};

// Works on its own copy of the map. The cell itself is set free last, because `Scattered` may have
// put a wall there. It lies ten cells in from the edges, which leaves room for the ring around it.
MapPicture Sealed(MapPicture map) {
    for (const CSMisc::Dot2 step : kDirectionSteps) map[kSealed.second + step.y][kSealed.first + step.x] = '#';
    map[kSealed.second][kSealed.first] = '.';
    return map;
}

/// Square rooms, with a door somewhere in each wall.
MapPicture Rooms() {
    // The fixed seed gives the same map to each search, so their results can be compared.
    std::mt19937 random(1);
    MapPicture map = test::OpenMap(kColumns, kRows);
    for (int top = 0; top < kRows; top += kRoom) {
        for (int left = 0; left < kColumns; left += kRoom) {
            // A door starts at 1 to 37 and is three cells wide. The last start covers cells 37, 38
            // and 39, so a door stays within its wall and never opens the corner at 0.
            const int doors[] = {1 + static_cast<int>(random() % (kRoom - 3)),
                                 1 + static_cast<int>(random() % (kRoom - 3))};
            for (int i = 0; i < kRoom; ++i) {
                if (!InRange(i - doors[0], 3)) map[top][left + i] = '#';
                if (!InRange(i - doors[1], 3)) map[top + i][left] = '#';
            }
        }
    }
    return Sealed(map);
}

MapPicture Scattered() {
    std::mt19937 random(1);
    MapPicture map = test::OpenMap(kColumns, kRows);
    for (std::string& row : map) {
        // About one cell in four is a wall.
        for (char& cell : row) cell = random() % 4 == 0 ? '#' : '.';
    }
    return Sealed(map);
}

// Draws until it hits a free cell, so the map must have at least one or the loop never ends.
Place FreePlace(const MapPicture& map, std::mt19937& random) {
    for (;;) {
        const Place place(random() % kColumns, random() % kRows);
        if (map[place.second][place.first] != '#') return place;
    }
}

/// The map with NPCs and players about, whom the main player walks round.
void LoadCrowded(const MapPicture& map) {
    test::LoadMap(map);
    // The avatar table is global, so those of the run before must go before new ones are added.
    NodeExtend::Clear();
    std::mt19937 random(3);
    // Odd ids become NPCs and even ones players, 150 of each. The generator has its own seed, so
    // `Client` and `Plain` meet the same crowd on the same map.
    for (int id = 1; id <= 300; ++id) {
        const Place at = FreePlace(map, random);
        NodeExtend::AddAvatarID(test::NodeAt(at.first, at.second), id % 2 ? EAvatarType::NPC : EAvatarType::Player, id);
    }
}

/// The textbook search: shortest paths by the octile estimate, flat arrays, and a binary heap with stale entries. It
/// closes more cells than the client's greedier estimate, so it is a second figure, not the baseline.
class Textbook {
public:
    // Tells `Run` to report an error if a query allocates once the buffers have grown.
    static constexpr bool kAllocates = false;

    explicit Textbook(const MapPicture& map) {
        // Joins the rows into one string that is indexed by x + y * kColumns, so each row must be
        // exactly `kColumns` long.
        for (const std::string& row : map) mMap += row;
    }

    /// The number of cells on the way.
    int Find(Place from, Place to) {
        // A new number makes the cells of earlier searches stale at once, without clearing 800,000
        // of them.
        ++mSearch;
        mHeap.clear();
        mWay.clear();
        // `Reach` measures its estimate to `mGoal`, so the goal must be set before the first call.
        mGoal = to;
        Reach(from.first, from.second, 0, -1);
        while (!mHeap.empty()) {
            std::pop_heap(mHeap.begin(), mHeap.end(), Later{});
            const int slot = mHeap.back().slot;
            mHeap.pop_back();
            // A cell that was reached again more cheaply has several entries in the heap. The
            // cheapest comes out first and closes the cell, and the later ones are dropped here.
            if (std::exchange(mCells[slot].closed, true)) continue;
            // The search ends when the goal is taken from the heap, not when it is first reached,
            // since a cheaper way to it may still turn up until then. The walk back stops at the
            // start's parent, -1, and counts both ends, so a query from a cell to itself gives 1.
            if (slot == to.first + to.second * kColumns) {
                for (int at = slot; at >= 0; at = mCells[at].parent) mWay.push_back(at);
                break;
            }
            for (const CSMisc::Dot2 step : kNeighbourSteps) {
                const float cost = mCells[slot].cost + (step.x != 0 && step.y != 0 ? 1.4f : 1);
                Reach(slot % kColumns + step.x, slot / kColumns + step.y, cost, slot);
            }
        }
        return static_cast<int>(mWay.size());
    }

private:
    // The other fields mean something only while `search` equals the number of the current search.
    struct Cell {
        int search = 0;
        float cost = 0;
        int parent = 0;
        bool closed = false;
    };
    struct Entry {
        float rank;
        int slot;
    };
    // The standard heap functions keep the greatest element in front, so the comparison is
    // reversed to bring out the least rank.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return a.rank > b.rank; }
    };

    void Reach(int x, int y, float cost, int parent) {
        const int slot = x + y * kColumns;
        // The bounds are tested before the slot is used, and x on its own: x = -1 in row 1 gives
        // slot 999, a real cell at the far end of row 0.
        if (!InRange(x, kColumns) || !InRange(y, kRows) || mMap[slot] == '#') return;
        Cell& cell = mCells[slot];
        // A way of equal cost does not replace the first one found, which also avoids a needless
        // heap entry.
        if (cell.search == mSearch && (cell.closed || cell.cost <= cost)) return;
        cell = {mSearch, cost, parent, false};
        // Diagonal steps cover the shorter gap and straight ones the rest. For gaps of 3 and 5
        // that is 5 + 0.4 * 3 = 6.2, the same as three steps of 1.4 and two of 1.
        const auto [shorter, longer] = std::minmax({std::abs(x - mGoal.first), std::abs(y - mGoal.second)});
        mHeap.push_back({cost + static_cast<float>(longer) + 0.4f * static_cast<float>(shorter), slot});
        std::push_heap(mHeap.begin(), mHeap.end(), Later{});
    }

    std::string mMap;
    std::vector<Cell> mCells = std::vector<Cell>(kColumns * kRows);
    // The heap and the way are cleared but keep their capacity between searches, which is what
    // lets a warm query run without allocating.
    std::vector<Entry> mHeap;
    std::vector<int> mWay;
    Place mGoal;
    int mSearch = 0;
};

/// The main player's search, the dearer one, with NPCs and players about.
class Client {
public:
    static constexpr bool kAllocates = false;

    explicit Client(const MapPicture& map) { LoadCrowded(map); }

    int Find(Place from, Place to) {
        return CSAStar::FindPath(test::NodeAt(from.first, from.second), test::NodeAt(to.first, to.second), true)
            ->Count();
    }
};

/// The client's search order written plainly, the baseline: the same estimate (the sum of the gaps, 1.4 for a
/// diagonal neighbour), the same steps in the same order, the same walking round NPCs and players and the same
/// longest way, with a cell never opened again once expanded; over a standard priority queue with stale entries and a
/// standard map of the cells reached.
class Plain {
public:
    // The map and the queue are local to `Find` and grow afresh in each query, so `Run` does not
    // hold allocations against it.
    static constexpr bool kAllocates = true;

    explicit Plain(const MapPicture& map) { LoadCrowded(map); }

    int Find(Place from, Place to) {
        const CellGrid& grid = CSMesh::Instance()->Grid();
        std::unordered_map<int, Cell> cells;
        std::priority_queue<Entry, std::vector<Entry>, Later> open;
        const int start = grid.SlotOf(from.first, from.second);
        const int goal = grid.SlotOf(to.first, to.second);
        // The start is entered without a test for walls or avatars. Its rank of 0 does not matter,
        // as it is alone in the queue.
        cells[start] = {0, -1, false};
        open.push({0, start});
        while (!open.empty()) {
            const int slot = open.top().slot;
            open.pop();
            Cell& cell = cells.at(slot);
            if (cell.closed) continue;
            if (slot == goal) return LengthOfWay(cells, slot);
            cell.closed = true;
            // Turning a slot back into x and y relies on the grid storing rows of `kColumns` cells
            // one after another.
            const int x = slot % kColumns;
            const int y = slot / kColumns;
            const float total = cell.total;
            for (const CSMisc::Dot2 step : kNeighbourSteps) {
                const int nextX = x + step.x;
                const int nextY = y + step.y;
                if (!grid.Contains(nextX, nextY)) continue;
                const int next = grid.SlotOf(nextX, nextY);
                const CellRecord& record = grid.Records()[next];
                // Looked up again for each step, because an insertion below may rehash the map and
                // invalidate iterators.
                const auto known = cells.find(next);
                if ((known != cells.end() && known->second.closed) || record.blocked) continue;
                const float cost = total + (step.x != 0 && step.y != 0 ? 1.4f : 1);
                const float rank = cost + Estimate(nextX - to.first, nextY - to.second);
                if (known == cells.end()) {
                    // Avatars are looked for only when a cell is first reached, and not at the
                    // goal, so a way may end on an occupied cell. An avoided cell is not recorded,
                    // so it is tested again from each neighbour that is expanded.
                    if (next != goal && Avoids(nextX, nextY, record)) continue;
                    cells[next] = {cost, slot, false};
                    open.push({rank, next});
                } else if (cost < known->second.total) {
                    // The old entry stays in the queue. The new one ranks lower, closes the cell
                    // first, and the old one is then skipped.
                    known->second = {cost, slot, false};
                    open.push({rank, next});
                }
            }
        }
        return 0;
    }

private:
    static constexpr int kLongestWay = 1000;

    struct Cell {
        float total;
        int parent;
        bool closed;
    };
    struct Entry {
        float rank;
        int slot;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return a.rank > b.rank; }
    };

    // Gaps of 3 and 5 give 8, though the steps may cost only 6.2. As the estimate can exceed the
    // true cost, the way found need not be the shortest.
    static float Estimate(int dx, int dy) {
        dx = std::abs(dx);
        dy = std::abs(dy);
        return dx == 1 && dy == 1 ? 1.4f : static_cast<float>(dx + dy);
    }

    static bool Avoids(int x, int y, const CellRecord& record) {
        // Players are walked round only if `isCanCrossScene` is off and the cell lacks `Protect`,
        // while NPCs are walked round everywhere.
        const bool playersBlock = !CSAStarUtil::isCanCrossScene && !record.Has(MapCellType::Protect);
        return NodeExtend::IsHaveAvatarAt(x, y, EAvatarType::NPC) ||
               (playersBlock && NodeExtend::IsHaveAvatarAt(x, y, EAvatarType::Player));
    }

    static int LengthOfWay(const std::unordered_map<int, Cell>& cells, int end) {
        int length = 0;
        for (int at = end; at >= 0; at = cells.at(at).parent) {
            // A way of 1000 cells, both ends included, still counts; one of 1001 is reported as no
            // way.
            if (++length > kLongestWay) return 0;
        }
        return length;
    }
};

// `Search` needs a constructor from a map, a `Find` that returns 0 for no way, and `kAllocates`.
template <class Search>
void Run(benchmark::State& state, const MapPicture& map, int queryCount, bool reachable) {
    std::mt19937 random(2);
    std::vector<std::pair<Place, Place>> queries(queryCount);
    for (auto& query : queries) query = {FreePlace(map, random), reachable ? FreePlace(map, random) : kSealed};

    Search search(map);
    int wayCells = 0;
    // This untimed pass grows the buffers to what these queries need, so the allocation check
    // below sees only warm queries.
    for (const auto& [from, to] : queries) {
        const int cells = search.Find(from, to);
        if ((cells > 0) != reachable) return state.SkipWithError("A query had the wrong outcome.");
        wayCells += cells;
    }
    // How long the ways are that the search finds: the same order finds ways as long.
    state.counters["cells on the ways"] = wayCells;
    for (auto _ : state) {
        const test::AllocationCounter allocations;
        for (const auto& [from, to] : queries) benchmark::DoNotOptimize(search.Find(from, to));
        if (!Search::kAllocates && allocations.Count() > 0) state.SkipWithError("A warm query allocated.");
    }
}

template <class Search, MapPicture (*kMap)()>
void Query(benchmark::State& state) {
    Run<Search>(state, kMap(), 20, true);
}

template <class Search, MapPicture (*kMap)()>
void Unreachable(benchmark::State& state) {
    // One query is enough here: with the goal walled in, the search runs until it has no cells
    // left to expand.
    Run<Search>(state, kMap(), 1, false);
}

void Parse(benchmark::State& state) {
    test::LoadMap(Scattered());
    // The map is loaded once outside the loop, so only `Start` is timed.
    for (auto _ : state) CSMesh::Instance()->Start();
}

void CopyStore(benchmark::State& state) {
    const std::vector<CellRecord> store(kColumns * kRows);
    // The vector's constructor writes the whole target, so the loop does not pay for first
    // touching its memory.
    std::vector<CellRecord> copy(store.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcpy(copy.data(), store.data(), store.size() * sizeof(CellRecord)));
        benchmark::ClobberMemory();
    }
}

// The text in the brackets becomes the benchmark's name, which `kRatios` must repeat exactly: a
// comparison whose name has no result is passed over without a message.
BENCHMARK(Query<Client, Rooms>);
BENCHMARK(Query<Plain, Rooms>);
BENCHMARK(Query<Textbook, Rooms>);
BENCHMARK(Query<Client, Scattered>);
BENCHMARK(Query<Plain, Scattered>);
BENCHMARK(Query<Textbook, Scattered>);
BENCHMARK(Unreachable<Client, Rooms>);
BENCHMARK(Unreachable<Plain, Rooms>);
BENCHMARK(Unreachable<Textbook, Rooms>);
BENCHMARK(Unreachable<Client, Scattered>);
BENCHMARK(Unreachable<Plain, Scattered>);
BENCHMARK(Unreachable<Textbook, Scattered>);
BENCHMARK(Parse);
BENCHMARK(CopyStore);

// The last number is the highest ratio allowed. A higher one is printed as missed but does not
// change the exit code. The parsing entry names no counter, so it compares median wall times.
const Ratio kRatios[] = {
    {"Path through rooms / the same search written plainly", "Query<Client, Rooms>", "Query<Plain, Rooms>", 1.0,
     Ratio::kInstructions},
    {"Path through scattered blocks / the same search written plainly", "Query<Client, Scattered>",
     "Query<Plain, Scattered>", 1.0, Ratio::kInstructions},
    {"No path through rooms / the same search written plainly", "Unreachable<Client, Rooms>",
     "Unreachable<Plain, Rooms>", 1.0, Ratio::kInstructions},
    {"No path through scattered blocks / the same search written plainly", "Unreachable<Client, Scattered>",
     "Unreachable<Plain, Scattered>", 1.0, Ratio::kInstructions},
    // The optimal search closes more cells on the way to a goal, so the first two say as much of the estimate as of
    // the code.
    {"Path through rooms / textbook A*", "Query<Client, Rooms>", "Query<Textbook, Rooms>", 1.0, Ratio::kInstructions},
    {"Path through scattered blocks / textbook A*", "Query<Client, Scattered>", "Query<Textbook, Scattered>", 1.0,
     Ratio::kInstructions},
    {"No path through rooms / textbook A*", "Unreachable<Client, Rooms>", "Unreachable<Textbook, Rooms>", 2.0,
     Ratio::kInstructions},
    {"No path through scattered blocks / textbook A*", "Unreachable<Client, Scattered>",
     "Unreachable<Textbook, Scattered>", 2.0, Ratio::kInstructions},
    {"Parsing 800,000 cells / copying their store", "Parse", "CopyStore", 10.0},
};

const OneCore kOneCore;

}  // namespace
}  // namespace qv::bench

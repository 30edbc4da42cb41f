#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "scene/grid/cs_mesh.h"
#include "scene/grid/node_extend.h"
#include "scene/paths/cs_a_star.h"
#include "support/allocations.h"
#include "support/cell_maps.h"
#include "support/ratio.h"

namespace qv::bench {
namespace {

using test::MapPicture;
using test::Place;

constexpr int kColumns = 1000;
constexpr int kRows = 800;
constexpr int kRoom = 40;
/// A free cell that both maps wall in.
constexpr Place kSealed{kColumns - 10, kRows - 10};

MapPicture Sealed(MapPicture map) {
    for (const CSMisc::Dot2 step : kDirectionSteps) map[kSealed.second + step.y][kSealed.first + step.x] = '#';
    map[kSealed.second][kSealed.first] = '.';
    return map;
}

/// Square rooms, with a door somewhere in each wall.
MapPicture Rooms() {
    std::mt19937 random(1);
    MapPicture map = test::OpenMap(kColumns, kRows);
    for (int top = 0; top < kRows; top += kRoom) {
        for (int left = 0; left < kColumns; left += kRoom) {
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
        for (char& cell : row) cell = random() % 4 == 0 ? '#' : '.';
    }
    return Sealed(map);
}

Place FreePlace(const MapPicture& map, std::mt19937& random) {
    for (;;) {
        const Place place(random() % kColumns, random() % kRows);
        if (map[place.second][place.first] != '#') return place;
    }
}

/// The textbook search: shortest paths by the octile estimate, flat arrays, and a binary heap with stale entries.
class Textbook {
public:
    explicit Textbook(const MapPicture& map) {
        for (const std::string& row : map) mMap += row;
    }

    /// The number of cells on the way.
    int Find(Place from, Place to) {
        ++mSearch;
        mHeap.clear();
        mWay.clear();
        mGoal = to;
        Reach(from.first, from.second, 0, -1);
        while (!mHeap.empty()) {
            std::pop_heap(mHeap.begin(), mHeap.end(), Later{});
            const int slot = mHeap.back().slot;
            mHeap.pop_back();
            if (std::exchange(mCells[slot].closed, true)) continue;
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
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return a.rank > b.rank; }
    };

    void Reach(int x, int y, float cost, int parent) {
        const int slot = x + y * kColumns;
        if (!InRange(x, kColumns) || !InRange(y, kRows) || mMap[slot] == '#') return;
        Cell& cell = mCells[slot];
        if (cell.search == mSearch && (cell.closed || cell.cost <= cost)) return;
        cell = {mSearch, cost, parent, false};
        const auto [shorter, longer] = std::minmax({std::abs(x - mGoal.first), std::abs(y - mGoal.second)});
        mHeap.push_back({cost + static_cast<float>(longer) + 0.4f * static_cast<float>(shorter), slot});
        std::push_heap(mHeap.begin(), mHeap.end(), Later{});
    }

    std::string mMap;
    std::vector<Cell> mCells = std::vector<Cell>(kColumns * kRows);
    std::vector<Entry> mHeap;
    std::vector<int> mWay;
    Place mGoal;
    int mSearch = 0;
};

/// The main player's search, the dearer one, with NPCs and players about.
class Client {
public:
    explicit Client(const MapPicture& map) {
        test::LoadMap(map);
        NodeExtend::Clear();
        std::mt19937 random(3);
        for (int id = 1; id <= 300; ++id) {
            const Place at = FreePlace(map, random);
            NodeExtend::AddAvatarID(test::NodeAt(at.first, at.second), id % 2 ? EAvatarType::NPC : EAvatarType::Player,
                                    id);
        }
    }

    int Find(Place from, Place to) {
        return CSAStar::FindPath(test::NodeAt(from.first, from.second), test::NodeAt(to.first, to.second), true)
            ->Count();
    }
};

template <class Search>
void Run(benchmark::State& state, const MapPicture& map, int queryCount, bool reachable) {
    std::mt19937 random(2);
    std::vector<std::pair<Place, Place>> queries(queryCount);
    for (auto& query : queries) query = {FreePlace(map, random), reachable ? FreePlace(map, random) : kSealed};

    Search search(map);
    for (const auto& [from, to] : queries) {
        if ((search.Find(from, to) > 0) != reachable) return state.SkipWithError("A query had the wrong outcome.");
    }
    for (auto _ : state) {
        const test::AllocationCounter allocations;
        for (const auto& [from, to] : queries) benchmark::DoNotOptimize(search.Find(from, to));
        if (allocations.Count() > 0) state.SkipWithError("A warm query allocated.");
    }
}

template <class Search, MapPicture (*kMap)()>
void Query(benchmark::State& state) {
    Run<Search>(state, kMap(), 20, true);
}

template <class Search, MapPicture (*kMap)()>
void Unreachable(benchmark::State& state) {
    Run<Search>(state, kMap(), 1, false);
}

void Parse(benchmark::State& state) {
    test::LoadMap(Scattered());
    for (auto _ : state) CSMesh::Instance()->Start();
}

void CopyStore(benchmark::State& state) {
    const std::vector<CellRecord> store(kColumns * kRows);
    std::vector<CellRecord> copy(store.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcpy(copy.data(), store.data(), store.size() * sizeof(CellRecord)));
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Query<Client, Rooms>);
BENCHMARK(Query<Textbook, Rooms>);
BENCHMARK(Query<Client, Scattered>);
BENCHMARK(Query<Textbook, Scattered>);
BENCHMARK(Unreachable<Client, Rooms>);
BENCHMARK(Unreachable<Textbook, Rooms>);
BENCHMARK(Unreachable<Client, Scattered>);
BENCHMARK(Unreachable<Textbook, Scattered>);
BENCHMARK(Parse);
BENCHMARK(CopyStore);

const Ratio kRatios[] = {
    {"Path through rooms / textbook A*", "Query<Client, Rooms>", "Query<Textbook, Rooms>", 1.0},
    {"Path through scattered blocks / textbook A*", "Query<Client, Scattered>", "Query<Textbook, Scattered>", 1.0},
    {"No path through rooms / textbook A*", "Unreachable<Client, Rooms>", "Unreachable<Textbook, Rooms>", 2.0},
    {"No path through scattered blocks / textbook A*", "Unreachable<Client, Scattered>",
     "Unreachable<Textbook, Scattered>", 2.0},
    {"Parsing 800,000 cells / copying their store", "Parse", "CopyStore", 10.0},
};

}  // namespace
}  // namespace qv::bench

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "containers/map.h"
#include "support/ratio.h"

namespace qv::bench {
namespace {

using IntMap = Map<int, int>;
using StandardMap = std::unordered_map<int, int>;

/// The ids of a large table: ascending, with gaps.
std::vector<int> Ids() {
    std::mt19937 random(1);
    std::vector<int> ids(10000);
    int last = 100000;
    for (int& id : ids) id = last += 1 + static_cast<int>(random() % 20);
    return ids;
}

/// Every id and as many absent ones, in no order.
std::vector<int> Probes() {
    std::vector<int> probes = Ids();
    for (const int id : Ids()) probes.push_back(id + 1000000);
    std::shuffle(probes.begin(), probes.end(), std::mt19937(2));
    return probes;
}

void Add(IntMap& map, int id) {
    map.Add(id, id);
}

void Add(StandardMap& map, int id) {
    map.emplace(id, id);
}

int ValueOrZero(const IntMap& map, int id) {
    int value = 0;
    map.TryGetValue(id, value);
    return value;
}

int ValueOrZero(const StandardMap& map, int id) {
    const auto found = map.find(id);
    return found == map.end() ? 0 : found->second;
}

template <class Table>
void Insert(benchmark::State& state) {
    const std::vector<int> ids = Ids();
    for (auto _ : state) {
        Table table;
        for (const int id : ids) Add(table, id);
        benchmark::DoNotOptimize(table);
    }
}

template <class Table>
void LookUp(benchmark::State& state) {
    Table table;
    for (const int id : Ids()) Add(table, id);
    const std::vector<int> probes = Probes();
    for (auto _ : state) {
        for (const int id : probes) benchmark::DoNotOptimize(ValueOrZero(table, id));
    }
}

BENCHMARK(Insert<IntMap>);
BENCHMARK(Insert<StandardMap>);
BENCHMARK(LookUp<IntMap>);
BENCHMARK(LookUp<StandardMap>);

// The insert is counted: its times moved by half from one run to the next on an idle machine (0.12 to 0.34), each
// side by up to twice with the core's state. What the standard map pays on insert is a node allocated for each entry,
// whose instructions the count includes. The look-up stays a time: its cost is the standard map's chains of loads,
// which a count leaves out (it counts more instructions than the standard map's look-up, and takes a fifth of its
// time).
const Ratio kInsert("Map insert / std::unordered_map", "Insert<IntMap>", "Insert<StandardMap>", 1.0,
                    Ratio::kInstructions);
const Ratio kLookUp("Map look-up / std::unordered_map", "LookUp<IntMap>", "LookUp<StandardMap>", 1.0);

const OneCore kOneCore;
const SteadyHeap kSteadyHeap;

}  // namespace
}  // namespace qv::bench

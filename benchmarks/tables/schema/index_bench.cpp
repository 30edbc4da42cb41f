#include <unordered_map>

#include "measure.h"
#include "support/ratio.h"
#include "table_file.h"
#include "tables/schema/monsters.pb.h"
#include "tables/schema/monsters.proto.h"
#include "tables/table_manager_main.h"

namespace qv::bench {
namespace {

/// A manager's own indexing, fed straight from the bytes instead of through a resource.
class Monsters final : public TableManager_Main<TABLE::MONSTERINFOARRAY, TABLE::MONSTERINFO, Monsters> {
public:
    void Index(std::span<const std::uint8_t> bytes) {
        array = Decode<TABLE::MONSTERINFOARRAY>(bytes);
        IndexRows(*array->rows());
        OnDealOver();
    }

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The baseline: protoc's classes, and the first row of each key in a standard map.
struct ProtocMonsters {
    ::TABLE::MONSTERINFOARRAY file;
    std::unordered_map<int, const ::TABLE::MONSTERINFO*> byId;
};

std::vector<std::uint8_t> MonsterFile(benchmark::State& state) {
    ::TABLE::MONSTERINFOARRAY empty;
    return MakeTableFile(empty, static_cast<int>(state.range()));
}

void IndexMonsters(benchmark::State& state) {
    Measure(state, MonsterFile(state), [](std::span<const std::uint8_t> file) {
        auto monsters = New<Monsters>();
        monsters->Index(file);
        return monsters;
    });
}

void ProtocIndexMonsters(benchmark::State& state) {
    Measure(state, MonsterFile(state), [&](std::span<const std::uint8_t> file) {
        auto monsters = std::make_unique<ProtocMonsters>();
        if (!monsters->file.ParseFromArray(file.data(), static_cast<int>(file.size()))) state.SkipWithError("bad");
        monsters->byId.reserve(monsters->file.rows_size());
        for (const auto& row : monsters->file.rows()) monsters->byId.emplace(row.id(), &row);
        return monsters;
    });
}

/// Every key looked up once, in a random order, with one column read. An iteration is the whole sweep, so that its
/// instructions can be counted apart from the loop around it.
template <typename Find>
void FindEveryKey(benchmark::State& state, Find find) {
    std::int64_t sum = 0;
    for (auto _ : state) {
        int key = 1;
        for (int i = 0; i < kTableRows; ++i) {
            sum += find(key);
            key = (key * 7919) % kTableRows + 1;
        }
    }
    benchmark::DoNotOptimize(sum);
}

void FindMonsters(benchmark::State& state) {
    auto monsters = New<Monsters>();
    monsters->Index(MonsterFile(state));
    FindEveryKey(state, [&](int key) -> std::int64_t {
        Ref<TABLE::MONSTERINFO> row;
        return monsters->TryGetValue(key, row) ? row->level() : 0;
    });
}

void ProtocFindMonsters(benchmark::State& state) {
    ProtocMonsters monsters;
    const auto file = MonsterFile(state);
    monsters.file.ParseFromArray(file.data(), static_cast<int>(file.size()));
    for (const auto& row : monsters.file.rows()) monsters.byId.emplace(row.id(), &row);
    FindEveryKey(state, [&](int key) -> std::int64_t {
        const auto found = monsters.byId.find(key);
        return found != monsters.byId.end() ? found->second->level() : 0;
    });
}

// The argument is the percentage of cells that have a value.
BENCHMARK(IndexMonsters)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ProtocIndexMonsters)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMonsters)->Arg(100);
BENCHMARK(ProtocFindMonsters)->Arg(100);

const Ratio kRatios[] = {
    {"Decode and index 20,000 sparse monsters / protoc's classes and a standard map", "IndexMonsters/10",
     "ProtocIndexMonsters/10", 1.25, Ratio::kInstructions},
    {"Decode and index 20,000 full monsters / protoc's classes and a standard map", "IndexMonsters/100",
     "ProtocIndexMonsters/100", 1.25, Ratio::kInstructions},
    {"Memory of 20,000 sparse monsters / protoc's classes and a standard map", "IndexMonsters/10",
     "ProtocIndexMonsters/10", 1.25, "bytes"},
    {"Memory of 20,000 full monsters / protoc's classes and a standard map", "IndexMonsters/100",
     "ProtocIndexMonsters/100", 1.25, "bytes"},
    // A look-up hands out a counted reference to its row, which a raw pointer into protoc's file does not.
    {"TryGetValue and one column / a standard map", "FindMonsters/100", "ProtocFindMonsters/100", 3.0,
     Ratio::kInstructions},
};

const OneCore kOneCore;

}  // namespace
}  // namespace qv::bench

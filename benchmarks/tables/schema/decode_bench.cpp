#include <memory>
#include <unordered_map>
#include <vector>

#include <malloc.h>

#include "core/cs_game_manager.h"
#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "item_file.h"
#include "resources/cs_resource.h"
#include "resources/update/versions.h"
#include "support/ratio.h"
#include "support/temp_folder.h"
#include "tables/items/item_table.h"
#include "tables/schema/items.pb.h"
#include "tables/schema/items.proto.h"

namespace qv::bench {
namespace {

double HeapInUse() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// Times `decode` without the release of its result, and counts the bytes that the result holds.
template <class Decode>
void Measure(benchmark::State& state, const Decode& decode) {
    // Otherwise page faults decide, by which side's order of freeing lets the heap shrink.
    mallopt(M_TRIM_THRESHOLD, INT32_MAX);
    const auto file = New<Bytes>(std::span<const std::uint8_t>(MakeItemFile(static_cast<int>(state.range()))));
    for (auto _ : state) {
        state.PauseTiming();
        const double before = HeapInUse();
        state.ResumeTiming();
        auto table = decode(file);
        state.PauseTiming();
        state.counters["bytes"] = HeapInUse() - before;
        table = nullptr;
        state.ResumeTiming();
    }
}

std::unique_ptr<::TABLE::ITEMARRAY> ProtocDecode(benchmark::State& state, const Bytes& file) {
    auto table = std::make_unique<::TABLE::ITEMARRAY>();
    if (!table->ParseFromArray(file.begin(), file.Length())) state.SkipWithError("not parsed");
    return table;
}

void DecodeItems(benchmark::State& state) {
    Measure(state, [](const Ref<Bytes>& file) { return Decode<TABLE::ITEMARRAY>(file->Span()); });
}

void ProtocDecodeItems(benchmark::State& state) {
    Measure(state, [&](const Ref<Bytes>& file) { return ProtocDecode(state, *file); });
}

/// A table file as the resource manager hands it over once it has been read.
class ReadTableFile final : public CSResource {
public:
    explicit ReadTableFile(const Ref<Bytes>& bytes) { MirroyBytes = bytes; }
};

struct DisposeTable {
    void operator()(TableBase* table) const { table->Dispose(); }
};

/// A world in which the global managers stand, as after start-up.
struct Client {
    Client() {
        Versions::InitializeOnLoad();
        const auto state = New<engine::SceneObject>("GameState");
        state->KeepAcrossScenes();
        state->AttachComponent<CSGameManager>();
    }
    ~Client() { Versions::OnDestroy(); }

    test::TempFolder home;
    engine::World world{{.persistentFolder = home / "data", .cacheFolder = home / "cache"}};
};

/// What the item table's manager does with its file: rows by id, and ids by pick-up type.
void LoadItems(benchmark::State& state) {
    const Client client;
    Measure(state, [](const Ref<Bytes>& file) {
        const Ref<ItemTableManager> items = ItemTableManager::Instance();
        items->OnResourceLoaded(New<ReadTableFile>(file));
        return std::unique_ptr<TableBase, DisposeTable>(items.Get());
    });
}

/// The same with protoc's classes and standard maps.
struct ProtocItemTable {
    std::unique_ptr<::TABLE::ITEMARRAY> file;
    std::unordered_map<int, const ::TABLE::ITEM*> rows;
    std::unordered_map<int, std::vector<int>> idsByPickUpType;
};

void ProtocLoadItems(benchmark::State& state) {
    Measure(state, [&](const Ref<Bytes>& file) {
        auto table = std::make_unique<ProtocItemTable>();
        table->file = ProtocDecode(state, *file);
        table->rows.reserve(table->file->rows_size());
        for (const ::TABLE::ITEM& row : table->file->rows()) {
            table->rows.try_emplace(row.id(), &row);
            table->idsByPickUpType[row.pickuptype()].push_back(row.id());
        }
        return table;
    });
}

// The argument is the percentage of cells that have a value.
BENCHMARK(DecodeItems)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ProtocDecodeItems)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadItems)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ProtocLoadItems)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

const Ratio kRatios[] = {
    {"Decode 20,000 sparse items / protoc's classes", "DecodeItems/10", "ProtocDecodeItems/10", 1.25},
    {"Decode 20,000 full items / protoc's classes", "DecodeItems/100", "ProtocDecodeItems/100", 1.25},
    {"Memory of 20,000 sparse items / protoc's classes", "DecodeItems/10", "ProtocDecodeItems/10", 1.25, "bytes"},
    {"Memory of 20,000 full items / protoc's classes", "DecodeItems/100", "ProtocDecodeItems/100", 1.25, "bytes"},
    {"Load 20,000 sparse items / protoc's classes and maps", "LoadItems/10", "ProtocLoadItems/10", 1.25},
    {"Load 20,000 full items / protoc's classes and maps", "LoadItems/100", "ProtocLoadItems/100", 1.25},
    {"Memory of 20,000 loaded sparse items / protoc's classes and maps", "LoadItems/10", "ProtocLoadItems/10", 1.25,
     "bytes"},
    {"Memory of 20,000 loaded full items / protoc's classes and maps", "LoadItems/100", "ProtocLoadItems/100", 1.25,
     "bytes"},
};

}  // namespace
}  // namespace qv::bench

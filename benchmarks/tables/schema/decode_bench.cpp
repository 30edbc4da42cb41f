/*
 * Compares the client's decoder for item tables with protoc's classes, on generated files in which
 * 10 or 100 percent of the cells have a value. One pair of benchmarks only decodes the file, the
 * other also builds the lookups that the game needs. All four hand `Measure` a file and a function
 * that turns it into a table, and `kRatios` then compares their instructions and memory.
 */
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "game/cs_game_manager.h"
#include "measure.h"
#include "resources/cs_resource.h"
#include "resources/update/versions.h"
#include "support/ratio.h"
#include "support/temp_folder.h"
#include "table_file.h"
#include "tables/items/item_table.h"
#include "tables/schema/items.pb.h"
#include "tables/schema/items.proto.h"

namespace qv::bench {
namespace {

// The leading `::` matters: `::TABLE` holds protoc's classes, while a bare `TABLE`, as in
// `DecodeItems`, is looked up from the enclosing namespaces outwards. `state.range()` is the
// percentage given to `Arg`.
std::vector<std::uint8_t> ItemFile(benchmark::State& state) {
    ::TABLE::ITEMARRAY empty;
    return MakeTableFile(empty, static_cast<int>(state.range()));
}

// Makes a new message in each call, so no parse profits from memory that an earlier one left.
// After a failure the table is still returned.
std::unique_ptr<::TABLE::ITEMARRAY> ProtocDecode(benchmark::State& state, std::span<const std::uint8_t> file) {
    auto table = std::make_unique<::TABLE::ITEMARRAY>();
    if (!table->ParseFromArray(file.data(), static_cast<int>(file.size()))) state.SkipWithError("not parsed");
    return table;
}

void DecodeItems(benchmark::State& state) {
    // The file is generated before `Measure` is entered, so that work is no part of what it
    // measures.
    Measure(state, ItemFile(state), Decode<TABLE::ITEMARRAY>);
}

void ProtocDecodeItems(benchmark::State& state) {
    Measure(state, ItemFile(state), [&](std::span<const std::uint8_t> file) { return ProtocDecode(state, file); });
}

/// A table file as the resource manager hands it over once it has been read.
class ReadTableFile final : public CSResource {
public:
    explicit ReadTableFile(const Ref<Bytes>& bytes) { MirroyBytes = bytes; }
};

// Lets a `unique_ptr` hold a table that has to end with `Dispose` instead of `delete`.
struct DisposeTable {
    void operator()(TableBase* table) const { table->Dispose(); }
};

/// A world in which the global managers stand, as after start-up.
struct Client {
    // The members are built before this body runs, so the world already stands when the scene
    // object is made.
    Client() {
        Versions::InitializeOnLoad();
        const auto state = New<engine::SceneObject>("GameState");
        state->KeepAcrossScenes();
        state->AttachComponent<CSGameManager>();
    }
    // Runs before the members are destroyed, so the world still exists during `OnDestroy`.
    ~Client() { Versions::OnDestroy(); }

    // Must come before `world`, whose folders lie inside it. Members are destroyed in reverse, so
    // the world goes before its folder is removed.
    test::TempFolder home;
    engine::World world{{.persistentFolder = home / "data", .cacheFolder = home / "cache"}};
};

/// What the item table's manager does with its file: rows by id, and ids by pick-up type.
void LoadItems(benchmark::State& state) {
    const Client client;
    Measure(state, ItemFile(state), [](std::span<const std::uint8_t> file) {
        const Ref<ItemTableManager> items = ItemTableManager::Instance();
        items->OnResourceLoaded(New<ReadTableFile>(New<Bytes>(file)));
        return std::unique_ptr<TableBase, DisposeTable>(items.Get());
    });
}

/// The same with protoc's classes and standard maps.
struct ProtocItemTable {
    std::unique_ptr<::TABLE::ITEMARRAY> file;
    // The pointers lead into `file` and hold only as long as it does.
    std::unordered_map<int, const ::TABLE::ITEM*> rows;
    std::unordered_map<int, std::vector<int>> idsByPickUpType;
};

void ProtocLoadItems(benchmark::State& state) {
    Measure(state, ItemFile(state), [&](std::span<const std::uint8_t> file) {
        auto table = std::make_unique<ProtocItemTable>();
        table->file = ProtocDecode(state, file);
        table->rows.reserve(table->file->rows_size());
        for (const ::TABLE::ITEM& row : table->file->rows()) {
            // The first row with an id wins, but the list below takes each one: two rows with id 7
            // and the same type leave one entry here and 7 twice there.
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

// The names carry the argument, as in "DecodeItems/10". For "bytes" the least value over the
// repetitions counts, and a ratio of exactly 1.25 still passes.
const Ratio kRatios[] = {
    {"Decode 20,000 sparse items / protoc's classes", "DecodeItems/10", "ProtocDecodeItems/10", 1.25,
     Ratio::kInstructions},
    {"Decode 20,000 full items / protoc's classes", "DecodeItems/100", "ProtocDecodeItems/100", 1.25,
     Ratio::kInstructions},
    {"Memory of 20,000 sparse items / protoc's classes", "DecodeItems/10", "ProtocDecodeItems/10", 1.25, "bytes"},
    {"Memory of 20,000 full items / protoc's classes", "DecodeItems/100", "ProtocDecodeItems/100", 1.25, "bytes"},
    {"Load 20,000 sparse items / protoc's classes and maps", "LoadItems/10", "ProtocLoadItems/10", 1.25,
     Ratio::kInstructions},
    {"Load 20,000 full items / protoc's classes and maps", "LoadItems/100", "ProtocLoadItems/100", 1.25,
     Ratio::kInstructions},
    {"Memory of 20,000 loaded sparse items / protoc's classes and maps", "LoadItems/10", "ProtocLoadItems/10", 1.25,
     "bytes"},
    {"Memory of 20,000 loaded full items / protoc's classes and maps", "LoadItems/100", "ProtocLoadItems/100", 1.25,
     "bytes"},
};

}  // namespace
}  // namespace qv::bench

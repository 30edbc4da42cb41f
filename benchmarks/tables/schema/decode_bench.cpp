#include "measure.h"
#include "support/ratio.h"
#include "table_file.h"
#include "tables/schema/items.pb.h"
#include "tables/schema/items.proto.h"

namespace qv::bench {
namespace {

std::vector<std::uint8_t> ItemFile(benchmark::State& state) {
    ::TABLE::ITEMARRAY empty;
    return MakeTableFile(empty, static_cast<int>(state.range()));
}

void DecodeItems(benchmark::State& state) {
    Measure(state, ItemFile(state), Decode<TABLE::ITEMARRAY>);
}

void ProtocDecodeItems(benchmark::State& state) {
    Measure(state, ItemFile(state), [&](std::span<const std::uint8_t> file) {
        auto table = std::make_unique<::TABLE::ITEMARRAY>();
        if (!table->ParseFromArray(file.data(), static_cast<int>(file.size()))) state.SkipWithError("not parsed");
        return table;
    });
}

// The argument is the percentage of cells that have a value.
BENCHMARK(DecodeItems)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ProtocDecodeItems)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

const Ratio kRatios[] = {
    {"Decode 20,000 sparse items / protoc's classes", "DecodeItems/10", "ProtocDecodeItems/10", 1.25},
    {"Decode 20,000 full items / protoc's classes", "DecodeItems/100", "ProtocDecodeItems/100", 1.25},
    {"Memory of 20,000 sparse items / protoc's classes", "DecodeItems/10", "ProtocDecodeItems/10", 1.25, "bytes"},
    {"Memory of 20,000 full items / protoc's classes", "DecodeItems/100", "ProtocDecodeItems/100", 1.25, "bytes"},
};

}  // namespace
}  // namespace qv::bench

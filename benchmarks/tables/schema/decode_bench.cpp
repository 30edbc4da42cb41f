#include <malloc.h>

#include "item_file.h"
#include "support/ratio.h"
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
    const auto file = MakeItemFile(static_cast<int>(state.range()));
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

void DecodeItems(benchmark::State& state) {
    Measure(state, Decode<TABLE::ITEMARRAY>);
}

void ProtocDecodeItems(benchmark::State& state) {
    Measure(state, [&](std::span<const std::uint8_t> file) {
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

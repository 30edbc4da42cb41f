#pragma once

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace qv::bench {

inline double HeapInUse() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// Times `decode` of `file` without the release of its result, and counts the bytes that the result holds. The result
/// is a pointer of some kind.
template <class Decode>
void Measure(benchmark::State& state, const std::vector<std::uint8_t>& file, const Decode& decode) {
    // Otherwise page faults decide, by which side's order of freeing lets the heap shrink.
    mallopt(M_TRIM_THRESHOLD, INT32_MAX);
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

}  // namespace qv::bench

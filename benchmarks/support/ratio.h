#pragma once

#include <string>

#include <benchmark/benchmark.h>

namespace qv::bench {

/// Declares that, after the run, one benchmark's result is to be printed as a multiple of another's:
///
///     const Ratio kInsert("Map insert / std::unordered_map", "MapInsert", "StandardInsert", 1.0);
///
/// The names are Google Benchmark's, with their arguments ("Frame/10000"). What is compared is the median over a few
/// interleaved repetitions of the wall time for one iteration, or of its processor time, or else the least value of
/// the named counter.
class Ratio {
public:
    /// The counter that every benchmark has: the processor time of the benchmark's own thread for one iteration, which
    /// leaves out the threads that it wakes and waits for (the rasteriser's, the worker pool's).
    static constexpr const char* kProcessorTime = "processor time";
    /// The instructions of one iteration, counted by callgrind in a run of its own: the same for the same program and
    /// work, whatever else the machine does, where a ratio of times moves with its load and caches.
    static constexpr const char* kInstructions = "instructions";
    /// The instructions of one iteration on the benchmark's own thread alone, counted as `kInstructions` are: for a
    /// frame whose pixels a renderer's threads make, the host's share of the work, which its processor time gives
    /// only as well as those threads leave the host's core alone.
    static constexpr const char* kOwnInstructions = "the host thread's instructions";

    Ratio(std::string title, std::string measured, std::string baseline, double limit, std::string counter = {});

    /// A fixed figure in the counter's unit, for a measure that only a budget can be fair to, such as a frame's length
    /// at 60 Hz.
    struct Budget {
        double value;
    };
    Ratio(std::string title, std::string measured, std::string counter, Budget budget, double limit);
};

/// Declared once in a program whose benchmarks run on one thread: the program then stays on the core that it starts
/// on. Both sides of a ratio then share one core, whose speed moves with what else runs on it, rather than each
/// landing on whichever core is free, and cores of a shared machine differ by half.
struct OneCore {
    OneCore();
};

/// Declared once in a program whose iterations allocate and free blocks of more than 128 KB: the allocator then
/// takes such blocks from its heap in every iteration, as it comes to in a program that has run for a while. Left to
/// itself, glibc maps each such block afresh, a page fault for each page, until it has freed one of that size, so an
/// iteration's cost would hang on which benchmarks happened to run before it.
struct SteadyHeap {
    SteadyHeap();
};

}  // namespace qv::bench

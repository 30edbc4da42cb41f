#pragma once

#include <string>

#include <benchmark/benchmark.h>

namespace qv::bench {

/// Declares that, after the run, one benchmark's result is to be printed as a multiple of another's:
///
///     const Ratio kInsert("Map insert / std::unordered_map", "MapInsert", "StandardInsert", 1.0);
///
/// The names are Google Benchmark's, with their arguments ("Frame/10000"). What is compared is the best wall time for
/// one iteration over a few interleaved repetitions, or the least value of the named counter.
class Ratio {
public:
    /// The counter that every benchmark has: the processor time of the benchmark's own thread for one iteration, which
    /// leaves out the threads that it wakes and waits for (the rasteriser's, the worker pool's).
    static constexpr const char* kProcessorTime = "processor time";

    Ratio(std::string title, std::string measured, std::string baseline, double limit, std::string counter = {});

    /// A fixed figure in the counter's unit, for a measure that only a budget can be fair to, such as a frame's length
    /// at 60 Hz.
    struct Budget {
        double value;
    };
    Ratio(std::string title, std::string measured, std::string counter, Budget budget, double limit);
};

}  // namespace qv::bench

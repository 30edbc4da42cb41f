// The `main` of every benchmark program.
#include "support/ratio.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <vector>

#include <fmt/core.h>
#include <malloc.h>
#include <sched.h>

#include "base/file.h"
#include "base/numbers.h"
#include "base/text.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace qv::bench {
namespace {

/// Set in the program that callgrind runs to count one benchmark's instructions.
constexpr const char* kCountingVariable = "QV_BENCH_COUNTING";

struct Comparison {
    std::string title;
    std::string measured;
    std::string baseline;
    double limit;
    std::string counter;
    std::optional<double> budget;  // In place of the baseline.
};

std::vector<Comparison>& Comparisons() {
    static std::vector<Comparison> comparisons;
    return comparisons;
}

bool& OnOneCore() {
    static bool pinned = false;
    return pinned;
}

void StayOnThisCore() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(sched_getcpu(), &cores);
    if (sched_setaffinity(0, sizeof cores, &cores) != 0)
        fmt::print(stderr, "The program could not stay on one core.\n");
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string EscapedForRegex(const std::string& name) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(name, special, R"(\$&)");
}

/// The instructions of one iteration of the benchmark of that name, from a run of this program under callgrind that
/// counts what is timed: from the start of the benchmark's loop to its end, less where the timing pauses, so that
/// setting up and tearing down are left out. All threads count, or the benchmark's own alone. None if callgrind could
/// not run it.
std::optional<double> CountInstructions(const std::string& name, bool ownThreadOnly) {
    const test::TempFolder folder;
    setenv(kCountingVariable, "1", 1);
    // Each stretch that is timed ends in a dump of its own.
    test::Process counted(
        {"/usr/bin/env", "valgrind", "--tool=callgrind", "--separate-threads=yes",
         "--callgrind-out-file=" + folder / "count", "--zero-before=benchmark::State::StartKeepRunning*",
         "--zero-before=benchmark::State::ResumeTiming*", "--dump-before=benchmark::State::PauseTiming*",
         "--dump-before=benchmark::State::FinishKeepRunning*", std::filesystem::read_symlink("/proc/self/exe").string(),
         "--benchmark_filter=^" + EscapedForRegex(name) + "$", "--benchmark_repetitions=1", "--benchmark_min_time=1e-9",
         "--benchmark_enable_random_interleaving=false", "--benchmark_format=json"});
    unsetenv(kCountingVariable);
    if (counted.Wait() != 0) {
        fmt::print(stderr, "callgrind could not count {}:\n{}\n", name, counted.Output());
        return std::nullopt;
    }
    std::smatch iterations;
    if (!std::regex_search(counted.Output(), iterations, std::regex(R"re("iterations": (\d+))re"))) return std::nullopt;

    // Each dump is a file for each thread. The dump at the program's end holds the tearing down. The benchmarks run
    // on the program's first thread.
    std::optional<double> total;
    const std::regex timed(R"(\ndesc: Trigger: --dump-before=benchmark::State::(PauseTiming|FinishKeepRunning))");
    const std::regex firstThread(R"(\nthread: 1\n)");
    for (const std::string& file : ListFolder(folder.Path())) {
        const std::string dump = ReadFile(folder / file);
        std::smatch count;
        if (ownThreadOnly && !std::regex_search(dump, firstThread)) continue;
        if (std::regex_search(dump, timed) && std::regex_search(dump, count, std::regex(R"(\ntotals: (\d+))"))) {
            total = total.value_or(0) + Parse<double>(count[1].str());
        }
    }
    if (!total) return std::nullopt;
    return *total / Parse<double>(iterations[1].str());
}

/// Prints each benchmark's median and remembers the results of its repetitions.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            mFailed |= run.error_occurred;
            if (run.error_occurred || run.repetitions == 1 || run.aggregate_name == "median") shown.push_back(run);
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) Remember(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    /// A comparison whose benchmarks were filtered out is passed over.
    void PrintRatios() {
        for (const Comparison& comparison : Comparisons()) {
            const bool counted =
                comparison.counter == Ratio::kInstructions || comparison.counter == Ratio::kOwnInstructions;
            const std::string counter = counted ? "" : comparison.counter;
            if (!mResults.contains({comparison.measured, counter})) continue;
            if (!comparison.budget && !mResults.contains({comparison.baseline, counter})) continue;
            const std::optional<double> measured = Figure(comparison.measured, comparison.counter);
            const std::optional<double> baseline =
                comparison.budget ? comparison.budget : Figure(comparison.baseline, comparison.counter);
            if (!measured || !baseline) {
                fmt::print("ratio: {:<80} {:>8}  (at most {})  NOT COUNTED\n", comparison.title, "-", comparison.limit);
                mFailed = true;
                continue;
            }
            const double ratio = *measured / *baseline;
            const std::string title = counted ? comparison.title + ", " + comparison.counter : comparison.title;
            fmt::print("ratio: {:<80} {:>8.3f}  (at most {}){}\n", title, ratio, comparison.limit,
                       ratio <= comparison.limit ? "" : "  MISSED");
        }
    }

    bool Failed() const { return mFailed; }

private:
    void Remember(const Run& run) {
        const std::string name =
            run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
        mResults[{name, ""}].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        mResults[{name, Ratio::kProcessorTime}].push_back(run.cpu_accumulated_time /
                                                          static_cast<double>(run.iterations));
        for (const auto& [counter, value] : run.counters) mResults[{name, counter}].push_back(value);
    }

    /// The median time over the repetitions, the least value of another counter, or the instructions of one
    /// iteration. What else a process holds or does only ever adds to a counter of memory.
    std::optional<double> Figure(const std::string& name, const std::string& counter) {
        const bool counted = counter == Ratio::kInstructions || counter == Ratio::kOwnInstructions;
        const std::vector<double>& results = mResults.at({name, counted ? "" : counter});
        if (counter.empty() || counter == Ratio::kProcessorTime) return Median(results);
        if (!counted) return *std::min_element(results.begin(), results.end());
        const auto known = mInstructions.find({name, counter});
        if (known != mInstructions.end()) return known->second;
        return mInstructions[{name, counter}] = CountInstructions(name, counter == Ratio::kOwnInstructions);
    }

    std::map<std::pair<std::string, std::string>, std::vector<double>> mResults;         // By benchmark and counter.
    std::map<std::pair<std::string, std::string>, std::optional<double>> mInstructions;  // By benchmark and counter.
    bool mFailed = false;
};

}  // namespace

Ratio::Ratio(std::string title, std::string measured, std::string baseline, double limit, std::string counter) {
    Comparisons().push_back(
        {std::move(title), std::move(measured), std::move(baseline), limit, std::move(counter), {}});
}

Ratio::Ratio(std::string title, std::string measured, std::string counter, Budget budget, double limit) {
    Comparisons().push_back({std::move(title), std::move(measured), {}, limit, std::move(counter), budget.value});
}

OneCore::OneCore() {
    OnOneCore() = true;
}

SteadyHeap::SteadyHeap() {
    // The most that glibc's own threshold rises to on a 64-bit system, and the trim threshold it sets beside it.
    constexpr int kMapped = 32 << 20;
    if (mallopt(M_MMAP_THRESHOLD, kMapped) != 1 || mallopt(M_TRIM_THRESHOLD, 2 * kMapped) != 1)
        fmt::print(stderr, "The allocator's thresholds could not be fixed.\n");
}

}  // namespace qv::bench

int main(int count, char** arguments) {
    // Defaults go first, so that the command line overrides them.
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_min_time=0.1",
                              "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> all{arguments[0]};
    for (std::string& option : defaults) all.push_back(option.data());
    all.insert(all.end(), arguments + 1, arguments + count);
    count = static_cast<int>(all.size());

    benchmark::Initialize(&count, all.data());
    if (benchmark::ReportUnrecognizedArguments(count, all.data())) return 2;

    if (getenv(qv::bench::kCountingVariable)) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    if (qv::bench::OnOneCore()) qv::bench::StayOnThisCore();
    qv::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    return reporter.Failed() ? 1 : 0;
}

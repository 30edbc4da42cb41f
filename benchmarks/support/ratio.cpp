// The `main` of every benchmark program.
#include "support/ratio.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <fmt/core.h>

namespace qv::bench {
namespace {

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

/// Prints each benchmark's median and remembers its best results.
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
    void PrintRatios() const {
        for (const Comparison& comparison : Comparisons()) {
            const auto measured = mBest.find({comparison.measured, comparison.counter});
            const auto baseline = mBest.find({comparison.baseline, comparison.counter});
            if (measured == mBest.end() || (!comparison.budget && baseline == mBest.end())) continue;
            const double ratio = measured->second / (comparison.budget ? *comparison.budget : baseline->second);
            fmt::print("ratio: {:<80} {:>8.3f}  (at most {}){}\n", comparison.title, ratio, comparison.limit,
                       ratio <= comparison.limit ? "" : "  MISSED");
        }
    }

    bool Failed() const { return mFailed; }

private:
    void Remember(const Run& run) {
        const std::string name =
            run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
        Keep({name, ""}, run.real_accumulated_time / static_cast<double>(run.iterations));
        Keep({name, Ratio::kProcessorTime}, run.cpu_accumulated_time / static_cast<double>(run.iterations));
        for (const auto& [counter, value] : run.counters) Keep({name, counter}, value);
    }

    void Keep(const std::pair<std::string, std::string>& key, double value) {
        double& best = mBest.try_emplace(key, value).first->second;
        best = std::min(best, value);
    }

    std::map<std::pair<std::string, std::string>, double> mBest;  // By benchmark and counter; "" is the time.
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

    qv::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    return reporter.Failed() ? 1 : 0;
}

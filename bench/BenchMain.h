#pragma once
// The main of every benchmark program. It runs the benchmarks as Google Benchmark does, then
// prints the verdict: each failed check (a run skipped with an error, where its two sides
// disagreed, or a check that `fail` recorded), each goal line (`goal`), and last each run's ratio
// (its counter "ratio", the measured side over its floor, or over what it is compared with where
// `comparison` says so). It exits non-zero when a check failed,
// never on a time: a goal of time is printed, met or not, for the reader to judge.
//   AMBREL_BENCH_MAIN()  in place of BENCHMARK_MAIN()
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace benchmain {

// A check that failed outside a run's own error (both sides disagreed, a count that must be 0).
// A benchmark runs more than once (its first runs find the number of iterations): a check is kept
// once, with its last words.
struct Failure {
    std::string what, words;
};
inline std::vector<Failure> failures;
inline void fail(std::string what, std::string words = {}) {
    for (Failure& f : failures)
        if (f.what == what) {
            f.words = std::move(words);
            return;
        }
    failures.push_back({std::move(what), std::move(words)});
}

// A goal line: what was measured against its bound, met when value <= bound.
struct Goal {
    std::string what;
    double value, bound;
};
// The last run's figure of each goal is kept.
inline std::vector<Goal> goals;
inline void goal(std::string what, double value, double bound) {
    for (Goal& g : goals)
        if (g.what == what) {
            g.value = value, g.bound = bound;
            return;
        }
    goals.push_back({std::move(what), value, bound});
}

// A run whose other side is not a floor (not the same work done the plainest way) but a
// comparison for scale: its verdict says so, in words saying against what.
struct Comparison {
    std::string run, against;
};
inline std::vector<Comparison> comparisons;
inline void comparison(std::string run, std::string against) {
    for (const Comparison& c : comparisons)
        if (c.run == run) return;
    comparisons.push_back({std::move(run), std::move(against)});
}
inline const Comparison* comparisonOf(const std::string& name) {
    for (const Comparison& c : comparisons)
        if (name.rfind(c.run, 0) == 0) return &c;
    return nullptr;
}

class Reporter : public benchmark::ConsoleReporter {
public:
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, double>> ratios;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) {
                errors.push_back(r.benchmark_name() + ": " + r.error_message);
                continue;
            }
            if (const auto it = r.counters.find("ratio"); it != r.counters.end())
                ratios.emplace_back(r.benchmark_name(), double(it->second));
        }
    }
};

// Returns the process's exit code.
inline int run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& e : reporter.errors) std::printf("FAILED %s\n", e.c_str());
    for (const Failure& f : failures) std::printf("FAILED %s%s%s\n", f.what.c_str(), f.words.empty() ? "" : ": ", f.words.c_str());
    for (const Goal& g : goals)
        std::printf("goal %s: %.3f against %.3f: %s\n", g.what.c_str(), g.value, g.bound,
                    g.value <= g.bound ? "met" : "not met");
    for (const auto& [name, ratio] : reporter.ratios) {
        if (const Comparison* c = comparisonOf(name))
            std::printf("ratio %s: %.3f (a comparison, not a floor: against %s)\n", name.c_str(), ratio, c->against.c_str());
        else
            std::printf("ratio %s: %.3f\n", name.c_str(), ratio);
    }
    std::fflush(stdout);
    return reporter.errors.empty() && failures.empty() ? 0 : 1;
}

}  // namespace benchmain

#define AMBREL_BENCH_MAIN() \
    int main(int argc, char** argv) { return benchmain::run(argc, argv); }

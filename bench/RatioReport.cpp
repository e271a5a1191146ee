/*
 * Runs the selected benchmarks through a console reporter that keeps one CPU time per case as runs
 * report, then, once every run has reported, prints each kept time again with its multiple of
 * BM_Copy24's, so the copy must be among the selected cases.
 */
#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {
namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // With repetitions only the medians are compared.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
      // The adjusted time is in the run's own unit, and dividing by that unit's multiplier gives
      // seconds: 2.5 at milliseconds (multiplier 1000) is 0.0025 s.
      const double seconds =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      times_.emplace_back(run.run_name.str(), seconds);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    double floor = 0;
    for (const auto& [name, seconds] : times_)
      if (name == "BM_Copy24") floor = seconds;
    if (floor <= 0) {
      std::printf("\n(no BM_Copy24 among the runs: no ratios)\n");
      return;
    }
    std::printf("\nCPU time, and as a multiple of BM_Copy24 (%.3f ms):\n", floor * 1e3);
    for (const auto& [name, seconds] : times_)
      std::printf("  %-64s %10.3f ms %8.2f\n", name.c_str(), seconds * 1e3, seconds / floor);
  }

 private:
  std::vector<std::pair<std::string, double>> times_;
};

}  // namespace

int runWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // A flag the library did not consume ends the program with status 1 before any case runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

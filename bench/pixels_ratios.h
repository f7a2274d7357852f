// Runs the registered benchmarks and then prints, for each pair given, how
// the first one's time per iteration compares with the second's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pixelsbench {

// Keeps each run's CPU time per iteration: on a shared machine the wall time
// takes in whatever else runs. A benchmark whose work happens on another
// thread asks for real time (UseRealTime), since the calling thread's CPU time
// misses that work; its wall time is kept instead.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) seconds[run.benchmark_name()] = TimePerIteration(run);
      // With repetitions aggregated, the mean stands for the run.
      else if (run.aggregate_name == "mean")
        seconds[run.run_name.str()] = TimePerIteration(run);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;

 private:
  static double TimePerIteration(const Run& run) {
    return run.run_name.time_type == "real_time" ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
  }
};

// Each pair: (engine, peer); prints engine time / peer time.
inline int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nratios of CPU time, or of wall time for real_time runs (below 1 = the first is faster)\n");
  for (const auto& [engine, peer] : pairs) {
    auto a = reporter.seconds.find(engine), b = reporter.seconds.find(peer);
    if (a == reporter.seconds.end() || b == reporter.seconds.end()) continue;
    std::printf("  %-44s / %-36s = %.3f\n", engine.c_str(), peer.c_str(), a->second / b->second);
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace pixelsbench

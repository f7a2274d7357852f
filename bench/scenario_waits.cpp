// What waiting scenarios cost, and how fast an abort reaches a whole tree.
//  - idle: 100 scenarios in Wait(2000) on their own threads; process CPU time
//    over the two seconds as a share of one core, beside the 1 % limit.
//  - abort: a 100-scenario tree (root, 9 children, 90 grandchildren) whose 99
//    members wait; the root is aborted and each member's wake-up latency is
//    recorded; the percentiles are printed beside the 15 ms slice.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <memory>
#include <vector>

#include "engine/threads/scenario.h"

namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class WaitingScenario : public VRN::CScenario {
 public:
  WaitingScenario(VRN::CScenario* parent, DWORD milliseconds) : CScenario(parent), milliseconds_(milliseconds) {}
  ~WaitingScenario() override { Stop(); }
  int Body() override {
    Wait(milliseconds_);
    wokeAt = Clock::now();
    return 0;
  }
  Clock::time_point wokeAt;

 private:
  DWORD milliseconds_;
};

void BM_IdleWaitCpuShare(benchmark::State& state) {
  constexpr DWORD kWaitMs = 2000;
  for (auto _ : state) {
    VRN::CScenario root;
    std::vector<std::unique_ptr<WaitingScenario>> scenarios;
    for (int i = 0; i < 100; ++i) scenarios.push_back(std::make_unique<WaitingScenario>(&root, kWaitMs));
    for (auto& scenario : scenarios) scenario->Start(0, true, false);
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = Clock::now();
    for (auto& scenario : scenarios) WaitForSingleObject(scenario->GetHandle(), INFINITE);
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double share = (ProcessCpuSeconds() - cpuBefore) / wall * 100.0;
    state.counters["cpu_percent_of_one_core"] = share;
    state.counters["limit_percent"] = 1.0;
  }
}
BENCHMARK(BM_IdleWaitCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under any sliced wait: 100 bare threads sleeping on a condition
// variable in 15 ms slices for two seconds, with nothing else done per slice.
void BM_IdleWaitCpuShareFloor(benchmark::State& state) {
  for (auto _ : state) {
    std::mutex lock;
    std::condition_variable never;
    std::vector<std::thread> threads;
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = Clock::now();
    for (int i = 0; i < 100; ++i) {
      threads.emplace_back([&] {
        const auto end = Clock::now() + std::chrono::milliseconds(2000);
        std::unique_lock guard(lock);
        while (Clock::now() < end) never.wait_for(guard, std::chrono::milliseconds(15));
      });
    }
    for (auto& thread : threads) thread.join();
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    state.counters["cpu_percent_of_one_core"] = (ProcessCpuSeconds() - cpuBefore) / wall * 100.0;
  }
}
BENCHMARK(BM_IdleWaitCpuShareFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AbortWakesTheTree(benchmark::State& state) {
  std::vector<double> latenciesMs;
  for (auto _ : state) {
    WaitingScenario root(nullptr, 10000);
    std::vector<std::unique_ptr<WaitingScenario>> children;
    std::vector<std::unique_ptr<WaitingScenario>> members;
    for (int i = 0; i < 9; ++i) {
      children.push_back(std::make_unique<WaitingScenario>(&root, 10000));
      for (int j = 0; j < 10; ++j) members.push_back(std::make_unique<WaitingScenario>(children.back().get(), 10000));
    }
    for (auto& child : children) child->Start(0, true, false);
    for (auto& member : members) member->Start(0, true, false);
    VRN::CScenario dummy;
    dummy.Wait(50);  // every member is inside its wait
    const auto abortedAt = Clock::now();
    root.Abort();
    for (auto* group : {&children, &members}) {
      for (auto& scenario : *group) {
        WaitForSingleObject(scenario->GetHandle(), INFINITE);
        latenciesMs.push_back(std::chrono::duration<double, std::milli>(scenario->wokeAt - abortedAt).count());
      }
    }
  }
  std::sort(latenciesMs.begin(), latenciesMs.end());
  auto percentile = [&](double p) { return latenciesMs[static_cast<std::size_t>(p * (latenciesMs.size() - 1))]; };
  state.counters["wake_ms_p50"] = percentile(0.50);
  state.counters["wake_ms_p90"] = percentile(0.90);
  state.counters["wake_ms_p99"] = percentile(0.99);
  state.counters["wake_ms_max"] = latenciesMs.back();
  state.counters["slice_ms"] = VRN::CScenario::kWaitSlice;
}
BENCHMARK(BM_AbortWakesTheTree)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

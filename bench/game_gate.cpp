// The statement gate while a resume fast-forwards (it answers "skip" to every
// statement before the saved one) beside an empty member call through the same
// indirection. The scene is the table's last, so the label search is the longest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"

namespace {

// Runs the measured loop as its body, where a scene routine runs.
class TRoutine : public CBaseScenario {
 public:
  explicit TRoutine(std::function<void(TRoutine&)> loop) : CBaseScenario(nullptr), loop_(std::move(loop)) {}
  int Body() override {
    loop_(*this);
    return 0;
  }
  int Empty(std::uint32_t statement);

 private:
  std::function<void(TRoutine&)> loop_;
};

__attribute__((noinline)) int TRoutine::Empty(std::uint32_t statement) {
  benchmark::DoNotOptimize(statement);
  return 1;
}

void Resume() {
  GameState& state = GetGameState();
  std::memset(&state.story, 0, sizeof state.story);
  std::strcpy(state.story.sceneLabel, "f_05");
  state.story.statement = 0xFFFFFFF0;
  state.resuming = true;
}

template <class Call>
void Statements(benchmark::State& state, Call call) {
  Resume();
  TRoutine routine([&](TRoutine& r) {
    std::uint32_t n = 1;
    for (auto _ : state) benchmark::DoNotOptimize((r.*call)(++n & 0xFFFFF));
  });
  routine.Start(0, false, false);
  GetGameState().resuming = false;
}

void BM_GateWhileResuming(benchmark::State& state) { Statements(state, &CBaseScenario::Gate); }
void BM_EmptyMemberCall(benchmark::State& state) { Statements(state, &TRoutine::Empty); }

BENCHMARK(BM_GateWhileResuming);
BENCHMARK(BM_EmptyMemberCall);

}  // namespace

BENCHMARK_MAIN();

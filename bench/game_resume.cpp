// A loaded story resumed: the stage rebuilt from the story state (a background,
// two characters and looping music) and a routine of 941 gated statements
// fast-forwarded to its last one, which runs (goal: at most 20 ms), beside one
// recomposition of the whole stage in the same run. The real program runs
// headless; process CPU time takes in the window thread's share.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/story_stage.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"

namespace {

using storybench::LoadAverage;
using storybench::Recording;
using storybench::Sjis;

const std::string kLine = Sjis("灯台の明かりは昔から同じ色なんだって。");
const std::string kUsual = Sjis("通常");
const std::string kSmile = Sjis("笑顔");
const std::string kDay = Sjis("昼");

constexpr std::uint32_t kLastStatement = 941;

// A routine as the story's are written: one gated statement after another.
#define MESSAGE if (!s.Gate(__COUNTER__ - first)) s.ShowMessage(kLine.c_str(), 0, 0, 0, 24);
#define CHARACTER if (!s.Gate(__COUNTER__ - first)) s.ShowCharacter("QUI01", kSmile.c_str(), 0, 0, 1);
#define MUSIC if (!s.Gate(__COUNTER__ - first)) s.PlayMusic("M01", 1, 1, 1);
#define THREE MESSAGE CHARACTER MUSIC
// Object-like, so that every statement takes a number of its own.
#define THIRTY THREE THREE THREE THREE THREE THREE THREE THREE THREE THREE
#define THREE_HUNDRED THIRTY THIRTY THIRTY THIRTY THIRTY THIRTY THIRTY THIRTY THIRTY THIRTY

void Routine(CBaseScenario& s) {
  if (s.EnterScene("a_01a")) return;
  constexpr int first = __COUNTER__;
  THREE_HUNDRED THREE_HUNDRED THREE_HUNDRED THIRTY THREE THREE THREE
  MESSAGE CHARACTER
  static_assert(__COUNTER__ - first == kLastStatement + 1, "the routine's statements");
}

// What a story shows before a load: nothing on stage, nothing playing.
void EmptyStage(CBaseScenario& s) {
  for (int channel = 0; channel < kChannelCount; ++channel) s.PlaySound(channel, 0, 0, nullptr, nullptr, nullptr, 0);
  for (int p = kPlaneCount - 1; p >= 0; --p) s.ShowPicture(p, 0, 1, nullptr, nullptr, nullptr, 0);
}

StoryState saved{};
CMainScenario* story = nullptr;

void Load() {
  GameState& state = GetGameState();
  state.story = saved;
  state.resuming = true;
}

void BM_ResumeToLastStatement(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    EmptyStage(*story);
    state.ResumeTiming();
    Load();
    story->RestoreStage();
    Routine(*story);
  }
  const GameState& game = GetGameState();
  if (game.resuming || game.story.statement != kLastStatement) state.SkipWithError("did not land on the last statement");
  if (!GetStage().channels[0].IsPlaying()) state.SkipWithError("the looping music does not play");
}
BENCHMARK(BM_ResumeToLastStatement)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Its parts: the stage rebuilt alone, and the fast-forward alone.
void BM_RestoreStage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    EmptyStage(*story);
    state.ResumeTiming();
    Load();
    story->RestoreStage();
  }
  GetGameState().resuming = false;
}
BENCHMARK(BM_RestoreStage)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_FastForwardOnly(benchmark::State& state) {
  for (auto _ : state) {
    Load();
    Routine(*story);
  }
}
BENCHMARK(BM_FastForwardOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The peer: the whole viewport recomposed and flushed to the screen once.
void BM_FullStageRecomposition(benchmark::State& state) {
  VRN::CLayerControlViewport& viewport = GetStage().viewport;
  for (auto _ : state) viewport.Recompose(nullptr, 1, 1);
}
BENCHMARK(BM_FullStageRecomposition)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("loadavg_before", LoadAverage());
  return storybench::RunProgram([](CMainScenario& s) {
    story = &s;
    GameState& game = GetGameState();
    std::memset(&game.story, 0, sizeof game.story);
    s.ShowBackground("B-01", kDay.c_str(), 0, 0, 1);
    s.ShowCharacter("QUI01", kUsual.c_str(), 0, 0, 1);
    s.ShowPicture(2, 0, 1, "CHAR", "QUI02", kUsual.c_str(), 0);
    s.PlayMusic("M01", 1, 0, 1);
    s.EnterScene("a_01a");
    saved = game.story;
    saved.statement = kLastStatement;

    Recording reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* resume = "BM_ResumeToLastStatement/process_time";
    const char* peer = "BM_FullStageRecomposition/process_time";
    if (reporter.real.count(resume) && reporter.real.count(peer))
      std::printf("\n  resume to statement %u: %.2f ms real, %.2f ms process CPU (goal at most 20 ms)\n"
                  "  = %.1f full-stage recompositions (real), %.1f (CPU)\n  load average after: %s\n",
                  kLastStatement, reporter.real[resume], reporter.cpu[resume], reporter.real[resume] / reporter.real[peer],
                  reporter.cpu[resume] / reporter.cpu[peer], LoadAverage().c_str());
    benchmark::Shutdown();
  });
}

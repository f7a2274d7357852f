// A page of text typed into the message window beside the same page drawn at
// once, on the real program running headless. Typing draws, recomposes and
// flushes every character to the screen and waits out the character's time
// between them; the wait is no work, so process CPU time (the story's and the
// window thread's) is compared, and the CPU the idle program spends over the
// typed page's time is measured too and taken off. The extra work per character,
// against 5 % of a 60 Hz frame (0.83 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "bench/story_stage.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"

namespace {

using storybench::LoadAverage;
using storybench::Recording;
using storybench::Sjis;

// Three lines of the window (narration: no speaker, no voice).
const std::string kPage =
    Sjis("灯台の明かりは昔から同じ色なんだって、島の年寄りはみんな言う。けれど僕が子供のころに見た光は、もっと白く冷たかった。");
const int kCharacters = static_cast<int>(kPage.size() / 2);  // all of them two bytes
constexpr double kFrameShare = 0.05 * 1e3 / 60;               // ms

CMainScenario* story = nullptr;

void Page(benchmark::State& state, int speed, bool fastSetting) {
  GameState& game = GetGameState();
  const std::uint32_t kept = game.system.messageSpeed;
  game.system.messageSpeed = fastSetting ? 1 : 0;
  for (auto _ : state) story->ShowMessage(kPage.c_str(), 0, speed, 0, 24);
  game.system.messageSpeed = kept;
  state.counters["characters"] = kCharacters;
}

void BM_PageDrawnAtOnce(benchmark::State& state) { Page(state, 0, false); }
BENCHMARK(BM_PageDrawnAtOnce)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The player's "fast" setting (the story's speed left to the setting).
void BM_PageTypedFastSetting(benchmark::State& state) { Page(state, -1, true); }
BENCHMARK(BM_PageTypedFastSetting)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Typed character by character, `range(0)` ms per byte (5: the normal setting).
void BM_PageTyped(benchmark::State& state) { Page(state, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_PageTyped)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTyped)->Arg(5)->Iterations(8)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// What the idle program spends over a typed page's time (its other threads).
void BM_IdleOverTypedPage(benchmark::State& state) {
  const auto span = std::chrono::milliseconds(state.range(0) * static_cast<long>(kPage.size()));
  for (auto _ : state) std::this_thread::sleep_for(span);
}
BENCHMARK(BM_IdleOverTypedPage)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleOverTypedPage)->Arg(5)->Iterations(8)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void Overhead(Recording& reporter, const std::string& typed, const std::string& idle) {
  auto& cpu = reporter.cpu;
  const std::string once = "BM_PageDrawnAtOnce/process_time";
  if (!cpu.count(typed) || !cpu.count(once)) return;
  const double extra = cpu[typed] - cpu[once] - (cpu.count(idle) ? cpu[idle] : 0.0);
  const double perCharacter = extra / kCharacters;
  std::printf("  %-36s %.4f ms CPU per character over drawing at once (idle CPU taken off) = %.1f %% of the"
              " limit %.2f ms: %s\n",
              typed.c_str(), perCharacter, 100 * perCharacter / kFrameShare, kFrameShare,
              perCharacter < kFrameShare ? "under" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("loadavg_before", LoadAverage());
  return storybench::RunProgram([](CMainScenario& s) {
    story = &s;
    std::memset(&GetGameState().story, 0, sizeof GetGameState().story);
    s.ShowBackground("B-01", Sjis("昼").c_str(), 0, 0, 1);
    s.ShowCharacter("QUI01", Sjis("通常").c_str(), 0, 0, 1);
    s.ShowMessageWindow(1, 0, 1, 1, 1);

    Recording reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n  a page of %d characters (%zu bytes)\n", kCharacters, kPage.size());
    Overhead(reporter, "BM_PageTypedFastSetting/process_time", "");
    Overhead(reporter, "BM_PageTyped/1/process_time", "BM_IdleOverTypedPage/1/process_time");
    Overhead(reporter, "BM_PageTyped/5/iterations:8/process_time", "BM_IdleOverTypedPage/5/iterations:8/process_time");
    std::printf("  load average after: %s\n", LoadAverage().c_str());
    benchmark::Shutdown();
  });
}

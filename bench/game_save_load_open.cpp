// The save/load screen opened over the story with all ten slots used: the
// picture and its controls made behind the wait dialog, the first page's five
// slot files read for their times and labels, and the page composed on screen
// (goal: at most 3 full-stage recompositions), beside one recomposition of the
// whole stage in the same run. The real program runs headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/story_stage.h"
#include "game/modes/save_load_mode.h"
#include "game/modes/screen.h"
#include "game/runtime/game_state.h"
#include "game/runtime/save_files.h"

namespace {

using Clock = std::chrono::steady_clock;
using storybench::Recording;
using storybench::Solid;

// "SAVELOAD": two page backgrounds for each screen, page tabs, five bars with a
// label each, the back button and the title frames.
void WriteSaveLoadPicture() {
  std::vector<psdwriter::Layer> layers;
  const char* const backgrounds[] = {"ロード１", "ロード２", "セーブ１", "セーブ２"};
  for (int i = 0; i < 4; ++i)
    layers.push_back(Solid(0, 0, 640, 480, static_cast<unsigned char>(20 + 10 * i), backgrounds[i]));
  auto button = [&](const std::string& name, int left, int top, int width, int height) {
    layers.push_back(Solid(left, top, width, height, 80, name));
    layers.push_back(Solid(left, top, width, height, 120, name + "_1", 1));
    layers.push_back(Solid(left, top, width, height, 160, name + "_2", 1));
  };
  button("ページ１", 450, 40, 40, 40);
  button("ページ２", 500, 40, 40, 40);
  const char* const bars[] = {"バー１", "バー２", "バー３", "バー４", "バー５"};
  const char* const labels[] = {"文字１", "文字２", "文字３", "文字４", "文字５"};
  for (int k = 0; k < 5; ++k) {
    const int top = 100 + 60 * k;
    button(bars[k], 90, top, 450, 50);
    layers.push_back(Solid(100, top + 9, 430, 32, 0, labels[k]));
    layers.push_back(Solid(101, top + 10, 430, 32, 10, std::string(labels[k]) + "_影", 1));
    layers.push_back(Solid(100, top + 9, 430, 32, 250, std::string(labels[k]) + "_本体", 1));
  }
  button("戻る", 480, 420, 120, 40);
  layers.push_back(Solid(20, 20, 200, 50, 200, "飾り枠セーブ"));
  layers.push_back(Solid(20, 20, 200, 50, 150, "飾り枠ロード"));
  storybench::Write("SYSTEM/SAVELOAD.PSD", storybench::Document(std::move(layers)));
}

void WriteTenSlots() {
  StoryState story{};
  std::strcpy(story.sceneLabel, "a_01a");
  for (int slot = 0; slot < kSlotCount; ++slot) {
    story.statement = 100 + slot;
    WriteSlot(story, slot);
  }
}

// The screen as the menu opens it, timed until its body first waits with the
// page on screen; that wait ends the screen, whose closing is not timed.
class TOpenedScreen : public CSaveLoadMode {
 public:
  using CSaveLoadMode::CSaveLoadMode;
  int Wait(DWORD milliseconds) override {
    if (milliseconds == 0) return CSaveLoadMode::Wait(0);
    opened = Clock::now();
    return 1;
  }
  Clock::time_point opened;
};

CMainScenario* story = nullptr;

void BM_OpenSaveLoadScreen(benchmark::State& state) {
  for (auto _ : state) {
    TOpenedScreen screen(story);
    screen.saveFlag = 1;
    const auto start = Clock::now();
    RunScreen(*story, screen);
    state.SetIterationTime(std::chrono::duration<double>(screen.opened - start).count());
  }
}
BENCHMARK(BM_OpenSaveLoadScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer: the whole viewport recomposed and flushed to the screen once.
void BM_FullStageRecomposition(benchmark::State& state) {
  VRN::CLayerControlViewport& viewport = GetStage().viewport;
  for (auto _ : state) viewport.Recompose(nullptr, 1, 1);
}
BENCHMARK(BM_FullStageRecomposition)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  return storybench::RunProgram([](CMainScenario& s) {
    story = &s;
    WriteSaveLoadPicture();
    WriteTenSlots();
    const std::string day = storybench::Sjis("昼"), usual = storybench::Sjis("通常");
    s.ShowBackground("B-01", day.c_str(), 0, 0, 1);
    s.ShowCharacter("QUI01", usual.c_str(), 0, 0, 1);

    Recording reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* open = "BM_OpenSaveLoadScreen/manual_time";
    const char* peer = "BM_FullStageRecomposition/real_time";
    if (reporter.real.count(open) && reporter.real.count(peer))
      std::printf(
          "\n  save/load screen opened with ten used slots: %.2f ms = %.2f full-stage recompositions"
          " of %.2f ms (goal at most 3)\n",
          reporter.real[open], reporter.real[open] / reporter.real[peer], reporter.real[peer]);
    benchmark::Shutdown();
  });
}

// How soon a click on an in-game menu entry shows: the story waits at a page,
// a right click opens the menu over it, and a click on "スキップ" (which in
// unread text only closes the menu) is injected into the display. Timed from
// the injection to the first frame presented after it (the entry's pressed
// look, drawn by the window thread) and to the first frame without the menu
// (the entry taken by the menu's loop on the story's thread). Goal: p99 under
// one 60 Hz frame, 16.7 ms. The real program runs headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/story_stage.h"
#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_events.h"

namespace {

using Clock = std::chrono::steady_clock;
using storybench::Solid;

constexpr unsigned char kStageLevel = 0x30;  // the day background
constexpr unsigned char kMenuLevel = 40;
constexpr POINT kCorner{30, 30};
const char* const kEntries[] = {"セーブ", "ロード", "スキップ", "消去", "システム", "終了"};
constexpr int kSkipEntry = 2;

RECT EntryBox(int i) { return RECT{400, 60 + 44 * i, 600, 96 + 44 * i}; }

void WriteMenuPicture() {
  std::vector<psdwriter::Layer> layers = {Solid(0, 0, 640, 480, kMenuLevel, "メニュー")};
  for (int i = 0; i < 6; ++i) {
    const RECT box = EntryBox(i);
    const int width = box.right - box.left, height = box.bottom - box.top;
    layers.push_back(Solid(box.left, box.top, width, height, 80, kEntries[i]));
    layers.push_back(Solid(box.left, box.top, width, height, 120, std::string(kEntries[i]) + "_1", 1));
    layers.push_back(Solid(box.left, box.top, width, height, 160, std::string(kEntries[i]) + "_2", 1));
  }
  storybench::Write("SYSTEM/MENU.PSD", storybench::Document(std::move(layers)));
}

struct Shown {
  int presents = 0;
  unsigned corner = 0;
};

backend::SurfaceId surface = 0;

Shown Look() {
  const auto record = backend::headless::Instance().Surface(surface);
  if (!record || record->pixels.size() < 640u * 480u) return {};
  return {record->presents, record->pixels[kCorner.y * 640 + kCorner.x] & 0xFF};
}

// Polls the display until `done` holds for what it shows, or until `patience`
// has passed (false); each look copies the frame, so the polls are spaced to
// leave the program its share of the machine.
template <class Done>
bool AwaitLook(Done done, std::chrono::milliseconds patience = std::chrono::hours(1)) {
  const auto end = Clock::now() + patience;
  while (Clock::now() < end) {
    if (done(Look())) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  return false;
}

void Report(benchmark::State& state, std::vector<double>& ms, const char* name) {
  std::sort(ms.begin(), ms.end());
  state.counters[std::string(name) + "_p50_ms"] = ms[ms.size() / 2];
  state.counters[std::string(name) + "_p99_ms"] = ms[ms.size() * 99 / 100];
}

std::vector<double> toFirstFrame, toMenuGone;

void BM_MenuEntryClickToFrame(benchmark::State& state) {
  for (auto _ : state) {
    // The menu discards pending input as it closes: a right click that came
    // too soon after the last one is lost, and is given again.
    do test::ProgramHarness::RightClick({320, 240});
    while (!AwaitLook([](const Shown& s) { return s.corner == kMenuLevel; }, std::chrono::seconds(1)));
    // A player's click comes well after the menu shows: its loop runs by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const int before = Look().presents;
    const RECT box = EntryBox(kSkipEntry);
    const auto start = Clock::now();
    test::ProgramHarness::Click({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    AwaitLook([before](const Shown& s) { return s.presents > before; });
    toFirstFrame.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    AwaitLook([](const Shown& s) { return s.corner == kStageLevel; });
    const double gone = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    toMenuGone.push_back(gone);
    state.SetIterationTime(gone / 1000);
  }
  Report(state, toFirstFrame, "first_frame");
  Report(state, toMenuGone, "menu_gone");
}
BENCHMARK(BM_MenuEntryClickToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

double Percentile(std::vector<double> ms, int p) {
  std::sort(ms.begin(), ms.end());
  return ms.empty() ? 0 : ms[ms.size() * p / 100];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  return storybench::RunProgram([](CMainScenario& s) {
    WriteMenuPicture();
    const std::string day = storybench::Sjis("昼");
    s.ShowBackground("B-01", day.c_str(), 0, 0, 1);
    surface = win32::user::SurfaceOf(test::ProgramHarness::FrameWindow());

    // The story waits for the player, opening the menu on each right click,
    // while the benchmark plays the player on a thread of its own.
    std::atomic<bool> done{false}, finished{false};
    std::thread player([&] {
      benchmark::RunSpecifiedBenchmarks();
      std::printf(
          "\n  click on a menu entry (%zu clicks): first frame p50 %.2f ms, p99 %.2f ms;"
          " menu gone p50 %.2f ms, p99 %.2f ms (goal p99 < 16.7 ms)\n",
          toMenuGone.size(), Percentile(toFirstFrame, 50), Percentile(toFirstFrame, 99), Percentile(toMenuGone, 50),
          Percentile(toMenuGone, 99));
      std::fflush(stdout);
      done = true;
      // A confirm lost to the closing menu's discard is given again.
      while (!finished) {
        test::ProgramHarness::Press(VK_RETURN);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    while (!done) s.WaitForPlayer(INFINITE);
    finished = true;
    player.join();
    benchmark::Shutdown();
  });
}

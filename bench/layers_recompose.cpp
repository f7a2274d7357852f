// What a frame of the stage costs. The full recomposition of a 640 × 480 stage
// (a background, a masked character, a coverage-keeping message window with two
// masked frame pieces, and masked text ink) beside memcpy of one frame's bytes
// (goal: at most 8 × memcpy); and one frame of a full-screen fade — opacity
// change, recomposition, flush and paint through the display's present —
// beside the fade's step of 55 ms (goal: under 10 %). The display is the
// headless one unless ORVANE_BACKEND names another: `ORVANE_BACKEND=sdl
// xvfb-run -a bench_layers_recompose` gives the desktop's present.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/pixels_ratios.h"
#include "engine/graphics/blend_tables.h"
#include "engine/layers/layer_control.h"
#include "engine/layers/layer_control_viewport.h"
#include "engine/window/placement.h"
#include "engine/window/window.h"

namespace {

using namespace VRN;

const char* const kBackend = [] {
  setenv("ORVANE_BACKEND", "headless", 0);
  return std::getenv("ORVANE_BACKEND");
}();

constexpr int kWidth = 640, kHeight = 480;
constexpr double kFadeStepNanoseconds = 55e6;

void FillNoise(CDIBitmap& picture, unsigned seed) {
  for (int y = 0; y < picture.GetHeight(); ++y) {
    BYTE* row = picture.GetPixelAddress(0, y);
    for (std::size_t i = 0; i < static_cast<std::size_t>(picture.GetWidth()) * 3; ++i)
      row[i] = static_cast<BYTE>((seed = seed * 1103515245u + 12345u) >> 16);
  }
}

template <class Value>
void FillMask(CLayerControl& layer, Value value) {
  CDIBitmap* mask = layer.GetMask();
  mask->Create(layer.GetImage()->GetWidth(), layer.GetImage()->GetHeight(), 8);
  for (int y = 0; y < mask->GetHeight(); ++y)
    for (int x = 0; x < mask->GetWidth(); ++x) *mask->GetPixelAddress(x, y) = value(x, y);
}

void MakePicture(CLayerControl& layer, int x, int y, int width, int height, unsigned seed) {
  layer.CreateImage(width, height, 24);
  FillNoise(*layer.GetImage(), seed);
  layer.GetImage()->SetPlacement(x, y);
}

// Soft-edged ellipse: opaque inside, transparent outside, a ramp between.
BYTE Ellipse(int x, int y, int width, int height) {
  const int dx = (x - width / 2) * 100 / (width / 2), dy = (y - height / 2) * 100 / (height / 2);
  const int d = dx * dx + dy * dy;
  return static_cast<BYTE>(d < 8000 ? 255 : d > 10000 ? 0 : (10000 - d) * 255 / 2000);
}

// The stage of a scene with a line of dialogue.
struct StageLayers {
  CLayerControl background, character, messageWindow, frame, nameplate, ink;

  explicit StageLayers(CLayerControl& root) {
    FillTables();
    for (CLayerControl* layer : {&background, &character, &messageWindow, &ink}) root.AddLayer(layer);
    MakePicture(background, 0, 0, kWidth, kHeight, 1);
    MakePicture(character, 170, 40, 300, 440, 2);
    FillMask(character, [](int x, int y) { return Ellipse(x, y, 300, 440); });

    MakePicture(messageWindow, 20, 320, 600, 150, 3);
    messageWindow.GetMask()->Create(600, 150, 8);
    messageWindow.GetCoverage()->Create(600, 150, 8);
    messageWindow.ChangeFlags(CLayerControl::kKeepsCoverage, 0);
    messageWindow.AddLayer(&frame);
    messageWindow.AddLayer(&nameplate);
    MakePicture(frame, 0, 20, 600, 130, 4);
    FillMask(frame, [](int x, int y) { return static_cast<BYTE>(x < 6 || y < 6 || x > 593 || y > 123 ? 255 : 160); });
    MakePicture(nameplate, 10, 0, 180, 36, 5);
    FillMask(nameplate, [](int x, int y) { return Ellipse(x, y, 180, 36); });
    frame.Show(1, 0, 0, 0);
    nameplate.Show(1, 0, 0, 0);
    messageWindow.Recompose(nullptr, 0, 0);

    // Strokes of text: short runs of ink with soft ends over three lines.
    MakePicture(ink, 40, 360, 560, 100, 6);
    FillMask(ink, [](int x, int y) {
      const bool onLine = (y % 32) >= 4 && (y % 32) < 26;
      const int phase = (x * 7 + (y / 3) * 13) % 23;
      return static_cast<BYTE>(onLine && phase < 5 ? (phase == 0 || phase == 4 ? 128 : 255) : 0);
    });
    for (CLayerControl* layer : {&background, &character, &messageWindow, &ink}) layer->Show(1, 0, 0, 0);
  }
};

void BM_RecomposeStage(benchmark::State& state) {
  CLayerControl root;
  root.CreateImage(kWidth, kHeight, 24);
  StageLayers stage(root);
  for (auto _ : state) {
    root.Recompose(nullptr, 0, 0);
    benchmark::DoNotOptimize(root.GetImage()->bits);
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 3);
}
BENCHMARK(BM_RecomposeStage);

// The message window's own recomposition with its coverage, drawn into the stage afterwards.
void BM_RecomposeStageAndMessageWindow(benchmark::State& state) {
  CLayerControl root;
  root.CreateImage(kWidth, kHeight, 24);
  StageLayers stage(root);
  for (auto _ : state) {
    stage.messageWindow.Recompose(nullptr, 0, 0);
    root.Recompose(nullptr, 0, 0);
    benchmark::DoNotOptimize(root.GetImage()->bits);
  }
}
BENCHMARK(BM_RecomposeStageAndMessageWindow);

void BM_Memcpy(benchmark::State& state) {
  std::vector<BYTE> from(kWidth * kHeight * 3, 7), to(kWidth * kHeight * 3);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 3);
}
BENCHMARK(BM_Memcpy);

class StageWindow : public CWindow {
 public:
  DWORD GetStyle() override { return WS_POPUP; }
  HBRUSH GetBackgroundBrush() override { return nullptr; }
};

// One step of a fade of the whole picture over the stage, shown on the window.
void BM_FadeFrame(benchmark::State& state) {
  StageWindow window;
  window.Create();
  SetClientSize(window.GetHandle(), kWidth, kHeight);
  CLayerControlViewport viewport;
  window.AddHandler(&viewport);
  ShowWindow(window.GetHandle(), SW_SHOW);
  viewport.CreateImage(kWidth, kHeight, 24);
  StageLayers stage(viewport);
  CLayerControl event;
  viewport.AddLayer(&event);
  MakePicture(event, 0, 0, kWidth, kHeight, 7);
  event.Show(1, 1, 1, 1);
  int step = 0;
  for (auto _ : state) {
    step = (step + 16) % 256;
    event.SetOpacity(static_cast<BYTE>(step), 1, 1, 1);
  }
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
BENCHMARK(BM_FadeFrame);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  pixelsbench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& seconds = reporter.seconds;  // per iteration, all in nanoseconds
  std::printf("\n");
  if (seconds.count("BM_RecomposeStage") && seconds.count("BM_Memcpy"))
    std::printf("  stage recomposition / memcpy of a frame = %.2f (goal at most 8)\n",
                seconds["BM_RecomposeStage"] / seconds["BM_Memcpy"]);
  if (seconds.count("BM_RecomposeStageAndMessageWindow") && seconds.count("BM_Memcpy"))
    std::printf("  stage and message window / memcpy of a frame = %.2f\n",
                seconds["BM_RecomposeStageAndMessageWindow"] / seconds["BM_Memcpy"]);
  if (seconds.count("BM_FadeFrame"))
    std::printf("  fade frame (%s present) / fade step of 55 ms = %.1f %% (goal under 10 %%)\n", kBackend,
                100.0 * seconds["BM_FadeFrame"] / kFadeStepNanoseconds);
  benchmark::Shutdown();
  return 0;
}

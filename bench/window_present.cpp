// What showing one 640 × 480 frame on the desktop costs the program: the
// backend's present (texture upload, scaling, the window's present) with the
// window at 1×, at 2× and full screen on a 1920 × 1080 desktop (2.25×, filtered,
// black bars). CPU time of the presenting thread, which is the event thread
// here, so the whole present is counted; the X server's copy is not. Run under
// `xvfb-run -a -s "-screen 0 1920x1080x24" bench_window_present`.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/pixels_ratios.h"
#include "platform/backend/backend.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kFrameNanoseconds = 1e9 / 60;

// A picture with detail everywhere, so that no scaler finds flat runs.
std::vector<std::uint32_t> Frame() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  std::uint32_t seed = 1;
  for (std::uint32_t& pixel : pixels) pixel = (seed = seed * 1103515245u + 12345u) >> 8;
  return pixels;
}

void Pump(backend::Backend& display) {
  for (int i = 0; i < 20; ++i) display.WaitEvents(5);
}

enum class Size { Unscaled, Double, FullScreen };

void BM_Present(benchmark::State& state, Size size) {
  backend::Backend& display = backend::Current();
  setenv("ORVANE_WINDOW_SCALE", size == Size::Double ? "2" : "1", 1);
  const SIZE screen = display.ScreenSize();
  if (size == Size::FullScreen && (screen.cx != 1920 || screen.cy != 1080)) {
    state.SkipWithError("full screen is measured on a 1920 x 1080 desktop");
    return;
  }
  const backend::SurfaceId surface = display.CreateSurface(RECT{0, 0, kWidth, kHeight}, "present");
  if (!surface) {
    state.SkipWithError("no display");
    return;
  }
  display.SetSurfaceState(surface, backend::SurfaceState::Shown);
  if (size == Size::FullScreen) display.Displays().Set({kWidth, kHeight, 32, 0});
  const std::vector<std::uint32_t> pixels = Frame();
  display.Present(surface, pixels.data(), kWidth, kHeight);
  Pump(display);
  for (auto _ : state) display.Present(surface, pixels.data(), kWidth, kHeight);
  if (size == Size::FullScreen) display.Displays().Restore();
  display.DestroySurface(surface);
  Pump(display);
}
BENCHMARK_CAPTURE(BM_Present, unscaled, Size::Unscaled);
BENCHMARK_CAPTURE(BM_Present, double, Size::Double);
BENCHMARK_CAPTURE(BM_Present, full_screen_1920x1080, Size::FullScreen);

}  // namespace

int main(int argc, char** argv) {
  setenv("ORVANE_BACKEND", "sdl", 0);
  benchmark::Initialize(&argc, argv);
  pixelsbench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& seconds = reporter.seconds;
  std::printf("\n");
  for (const char* name : {"BM_Present/unscaled", "BM_Present/double", "BM_Present/full_screen_1920x1080"})
    if (seconds.count(name))
      std::printf("  %s: %.2f ms CPU a frame, %.1f %% of a 60 Hz frame\n", name, seconds[name] / 1e6,
                  100.0 * seconds[name] / kFrameNanoseconds);
  benchmark::Shutdown();
  return 0;
}

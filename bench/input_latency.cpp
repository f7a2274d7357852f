// How soon input reaches a waiting scenario: from a key event injected into the
// display to the input poller's event waking a scenario's WaitConfirm, through
// the window thread's message loop and handler tree. Beside it, the floor of the
// same wake-up: events bouncing between two threads (a round trip: two wake-ups).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/threads/thread.h"
#include "engine/window/user_input_poller.h"
#include "engine/window/window.h"
#include "platform/backend/headless/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

const bool kHeadless = [] {
  setenv("ORVANE_BACKEND", "headless", 1);
  return true;
}();

void ReportPercentiles(benchmark::State& state, std::vector<double>& microseconds) {
  if (microseconds.empty()) return;
  std::sort(microseconds.begin(), microseconds.end());
  state.counters["median_us"] = microseconds[microseconds.size() / 2];
  state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
}

// The window thread: an active window with the input poller in its tree.
class WindowThread {
 public:
  WindowThread() {
    thread_ = std::thread([this] {
      VRN::CWindow window;
      window.AddHandler(&poller);
      window.Create();
      ShowWindow(window.GetHandle(), SW_SHOW);
      ready_ = GetCurrentThreadId();
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (VRN::CWindowHandler::PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      poller.Detach();
    });
    while (!ready_) std::this_thread::yield();
  }
  ~WindowThread() {
    PostThreadMessageA(ready_, WM_QUIT, 0, 0);
    thread_.join();
  }

  VRN::CWindowHandlerUserInputPoller poller;

 private:
  std::atomic<DWORD> ready_{0};
  std::thread thread_;
};

void BM_KeyToPollerWake(benchmark::State& state) {
  WindowThread windowThread;
  auto& display = backend::headless::Instance();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    display.InjectKey(VK_RETURN, true);
    const int answer = windowThread.poller.WaitConfirm(INFINITE, 1);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    state.PauseTiming();
    display.InjectKey(VK_RETURN, false);
    if (answer != VK_RETURN) state.SkipWithError("the poller answered another key");
    state.ResumeTiming();
  }
  ReportPercentiles(state, samples);
}
BENCHMARK(BM_KeyToPollerWake)->UseRealTime();

// The floor: a kernel event set on one thread, waited for on another.
void BM_EventWake(benchmark::State& state) {
  VRN::CEventHolder request, answer;
  request.Create(FALSE, FALSE);
  answer.Create(FALSE, FALSE);
  std::atomic<bool> stop{false};
  std::thread peer([&] {
    while (WaitForSingleObject(request.Get(), INFINITE) == WAIT_OBJECT_0 && !stop) SetEvent(answer.Get());
  });
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    SetEvent(request.Get());
    WaitForSingleObject(answer.Get(), INFINITE);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  stop = true;
  SetEvent(request.Get());
  peer.join();
  ReportPercentiles(state, samples);
}
BENCHMARK(BM_EventWake)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

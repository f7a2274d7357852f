// What a window-tree request from a scenario costs: the round trip of a
// cross-thread SendMessageA from a scenario thread to the window thread, which
// pumps its loop, beside the floors of a cross-thread hand-off (bare ping-pongs
// between two threads, on condition variables and on futex waits) and a
// same-thread send. Median and 99th percentile of the single round trips are
// reported as counters. The cross-thread runs are timed by the wall clock: the
// calling thread sleeps while the other one works, so its CPU time would miss
// most of the round trip.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/pixels_ratios.h"

namespace {

using Clock = std::chrono::steady_clock;

const bool kHeadless = [] {
  setenv("ORVANE_BACKEND", "headless", 1);
  return true;
}();

constexpr UINT kRequest = WM_USER + 1;

LRESULT CALLBACK Answering(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRequest) return static_cast<LRESULT>(wParam + 1);
  return DefWindowProcA(window, message, wParam, lParam);
}

// A window thread: one window of a class that answers kRequest, and its message loop.
class WindowThread {
 public:
  WindowThread() {
    thread_ = std::thread([this] {
      WNDCLASSEXA description{};
      description.cbSize = sizeof description;
      description.lpfnWndProc = &Answering;
      description.hInstance = GetModuleHandleA(nullptr);
      description.lpszClassName = "Orvane.Bench.Send";
      RegisterClassExA(&description);
      window_ = CreateWindowExA(0, description.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                description.hInstance, nullptr);
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
      DestroyWindow(window_);
    });
    while (!window_) std::this_thread::yield();
  }
  ~WindowThread() {
    PostThreadMessageA(GetWindowThreadProcessId(window_, nullptr), WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND Window() const { return window_; }

 private:
  std::atomic<HWND> window_{nullptr};
  std::thread thread_;
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& microseconds) {
  if (microseconds.empty()) return;
  std::sort(microseconds.begin(), microseconds.end());
  state.counters["median_us"] = microseconds[microseconds.size() / 2];
  state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
}

void BM_CrossThreadSend(benchmark::State& state) {
  WindowThread windowThread;
  std::vector<double> samples;
  WPARAM value = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    value = static_cast<WPARAM>(SendMessageA(windowThread.Window(), kRequest, value, 0));
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  benchmark::DoNotOptimize(value);
  ReportPercentiles(state, samples);
}
BENCHMARK(BM_CrossThreadSend)->UseRealTime();

// The floor of a hand-off built as the window system's is, on a mutex and
// condition variables: two threads handing a value back and forth, each waking
// the other after letting go of the mutex, so that the woken thread does not
// block on it at once.
void BM_ConditionVariablePingPong(benchmark::State& state) {
  std::mutex lock;
  std::condition_variable requested, answered;
  long request = 0, answer = 0;
  bool stop = false;
  std::thread peer([&] {
    for (;;) {
      {
        std::unique_lock guard(lock);
        requested.wait(guard, [&] { return stop || request != answer; });
        if (stop) return;
        answer = request;
      }
      answered.notify_one();
    }
  });
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    {
      std::lock_guard guard(lock);
      ++request;
    }
    requested.notify_one();
    {
      std::unique_lock guard(lock);
      answered.wait(guard, [&] { return answer == request; });
    }
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  {
    std::lock_guard guard(lock);
    stop = true;
  }
  requested.notify_one();
  peer.join();
  ReportPercentiles(state, samples);
}
BENCHMARK(BM_ConditionVariablePingPong)->UseRealTime();

// The floor of any hand-off: the same ping-pong on two atomics, each thread
// sleeping on the kernel's futex of the other's (after a short spin).
void BM_AtomicWaitPingPong(benchmark::State& state) {
  constexpr int kStop = -1;
  std::atomic<int> request{0}, answer{0};
  std::thread peer([&] {
    for (int seen = 0;;) {
      request.wait(seen);
      seen = request.load();
      if (seen == kStop) return;
      answer.store(seen);
      answer.notify_one();
    }
  });
  std::vector<double> samples;
  int value = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    request.store(++value);
    request.notify_one();
    answer.wait(value - 1);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  request.store(kStop);
  request.notify_one();
  peer.join();
  ReportPercentiles(state, samples);
}
BENCHMARK(BM_AtomicWaitPingPong)->UseRealTime();

void BM_SameThreadSend(benchmark::State& state) {
  WNDCLASSEXA description{};
  description.cbSize = sizeof description;
  description.lpfnWndProc = &Answering;
  description.hInstance = GetModuleHandleA(nullptr);
  description.lpszClassName = "Orvane.Bench.Local";
  RegisterClassExA(&description);
  HWND window = CreateWindowExA(0, description.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                description.hInstance, nullptr);
  WPARAM value = 0;
  for (auto _ : state) value = static_cast<WPARAM>(SendMessageA(window, kRequest, value, 0));
  benchmark::DoNotOptimize(value);
  DestroyWindow(window);
  UnregisterClassA(description.lpszClassName, description.hInstance);
}
BENCHMARK(BM_SameThreadSend);

}  // namespace

int main(int argc, char** argv) {
  return pixelsbench::RunWithRatios(argc, argv,
                                    {{"BM_CrossThreadSend/real_time", "BM_ConditionVariablePingPong/real_time"},
                                     {"BM_CrossThreadSend/real_time", "BM_AtomicWaitPingPong/real_time"}});
}

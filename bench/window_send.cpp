// What a window-tree request from a scenario costs: the round trip of a
// cross-thread SendMessageA from a scenario thread to the window thread, which
// pumps its loop, beside the floor of any cross-thread hand-off (a bare
// condition-variable ping-pong between two threads) and a same-thread send.
// Median and 99th percentile of the single round trips are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <windows.h>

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

// The floor: two threads handing a value back and forth, each waking the other.
void BM_ConditionVariablePingPong(benchmark::State& state) {
  std::mutex lock;
  std::condition_variable requested, answered;
  long request = 0, answer = 0;
  bool stop = false;
  std::thread peer([&] {
    std::unique_lock guard(lock);
    for (;;) {
      requested.wait(guard, [&] { return stop || request != answer; });
      if (stop) return;
      answer = request;
      answered.notify_one();
    }
  });
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    std::unique_lock guard(lock);
    ++request;
    requested.notify_one();
    answered.wait(guard, [&] { return answer == request; });
    guard.unlock();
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

BENCHMARK_MAIN();

// What sound costs, beside its limits:
//  - decode: the WMA reader decodes a 30-second WMA v2 tone (44,100 Hz stereo) to
//    its end on its own thread; "realtime" is audio seconds per wall second (goal
//    at least 200).
//  - three channels: three players stream looping tones into DirectSound while the
//    output pulls in real time; process CPU time over two seconds as a share of one
//    core (goal at most 2 %).
//  - time to play: PlayFile of a 30-second file until its buffer plays (four
//    seconds must be decoded first).
// The sounds are made by the ffmpeg CLI into a temporary directory at start.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/wm_audio_player.h"
#include "engine/devices/device_creation.h"

namespace {

const bool kHeadless = [] {
  setenv("ORVANE_BACKEND", "headless", 1);
  return true;
}();

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A 30-second WMA v2 tone, made once.
const std::string& LongTone() {
  static const std::string path = [] {
    char directory[] = "/tmp/orvane-bench-XXXXXX";
    std::string made = std::string(mkdtemp(directory)) + "/tone-30s.wma";
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=30:sample_rate=44100"
        " -ac 2 -c:a wmav2 -b:a 128k " +
        made;
    if (std::system(command.c_str()) != 0) made.clear();
    return made;
  }();
  return path;
}

std::string EnginePath(const std::string& host) {
  std::string path = "C:" + host;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

class CountingCallback final : public IWMAudioReadCallback {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT OnSample(const BYTE*, DWORD size, DWORD) override {
    bytes += size;
    return S_OK;
  }
  HRESULT OnStatus(WMT_STATUS status, HRESULT, const BYTE*) override {
    if (status != WMT_STARTING && status != WMT_STARTED) ended = true;
    return S_OK;
  }
  std::atomic<bool> ended{false};
  std::uint64_t bytes = 0;
};

void BM_ReaderDecode(benchmark::State& state) {
  if (LongTone().empty()) return state.SkipWithError("no ffmpeg");
  std::u16string path;
  for (char c : EnginePath(LongTone())) path += static_cast<char16_t>(c);
  double audioSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    CountingCallback callback;
    IWMAudioReader* reader = nullptr;
    if (FAILED(VRN::CreateWMAudioReader(path.c_str(), &callback, &reader, nullptr)))
      return state.SkipWithError("reader");
    const auto start = Clock::now();
    reader->Start();
    while (!callback.ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
    wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    audioSeconds += static_cast<double>(callback.bytes) / 176400.0;
    reader->Release();
  }
  state.counters["realtime"] = audioSeconds / wallSeconds;
  state.counters["goal"] = 200;
}
BENCHMARK(BM_ReaderDecode)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ThreeChannels(benchmark::State& state) {
  if (LongTone().empty()) return state.SkipWithError("no ffmpeg");
  VRN::CDirectSound device;
  LPDIRECTSOUND sound = nullptr;
  if (FAILED(VRN::CreateDirectSound(nullptr, &sound, nullptr))) return state.SkipWithError("no device");
  device.Attach(sound);
  std::vector<std::unique_ptr<VRN::CWMAudioPlayer>> players;
  for (int i = 0; i < 3; ++i) {
    players.push_back(std::make_unique<VRN::CWMAudioPlayer>());
    players.back()->OpenFile(EnginePath(LongTone()).c_str(), &device);
    players.back()->PlayFile(true, -1);
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));  // past the first four seconds' decoding
  double share = 0;
  for (auto _ : state) {
    const double cpu = ProcessCpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    share = (ProcessCpuSeconds() - cpu) / std::chrono::duration<double>(Clock::now() - start).count();
  }
  for (auto& player : players) player->CloseFile();
  state.counters["cpu_percent_of_core"] = share * 100;
  state.counters["limit_percent"] = 2;
}
BENCHMARK(BM_ThreeChannels)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_TimeToPlay(benchmark::State& state) {
  if (LongTone().empty()) return state.SkipWithError("no ffmpeg");
  VRN::CDirectSound device;
  LPDIRECTSOUND sound = nullptr;
  if (FAILED(VRN::CreateDirectSound(nullptr, &sound, nullptr))) return state.SkipWithError("no device");
  device.Attach(sound);
  VRN::CWMAudioPlayer player;
  for (auto _ : state) {
    player.OpenFile(EnginePath(LongTone()).c_str(), &device);
    if (!player.PlayFile(true, 1)) return state.SkipWithError("not playing");
    state.PauseTiming();
    player.CloseFile();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TimeToPlay)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

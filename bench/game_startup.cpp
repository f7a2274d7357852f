// The program's start-up and memory, each a whole process, beside a bare SDL2
// program (peers/sdl_bare_window.cpp) in the same run, which either clears its
// window or shows a picture through a streaming texture as the desktop backend
// does (the goals are set against the first):
// - StartUp: exec → exit, where the program ends right after its first composed
//   stage frame (ORVANE_EXIT_AFTER_FIRST_FRAME) and the bare program after the
//   first present of its window. Wall and CPU (user + sys) time.
// - Memory: VmRSS and VmHWM while each is stopped right after that frame.
// - StagePictures: the bytes of the pictures the stage holds as decoded (the
//   viewport, the black ground, the layers loaded from TEXT), the part of the
//   memory goal that is the program's own.
// The SDL figures need a display (xvfb-run); SDL_AUDIODRIVER=dummy is set for the
// children. The program runs from a copy beside its demo data whose profile
// shows the debug panel, so that the first composed frame is the first one that
// is not all black.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/archive_file.h"
#include "engine/files/psd.h"
#include "engine/layers/layer_control_button.h"
#include "engine/layers/layer_control_text.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Sample {
  double wallMs = 0;
  double cpuMs = 0;
  double rssMiB = 0;
  double hwmMiB = 0;
};

std::map<std::string, std::vector<Sample>>& Samples() {
  static std::map<std::string, std::vector<Sample>> samples;
  return samples;
}

double StagePicturesMiB = 0;

// A copy of the program beside links to its demo data, with the debug panel on:
// the profile is found beside the executable's real path, so the program is copied.
class StagedProgram {
 public:
  StagedProgram() {
    const fs::path built(ORVANE_PROGRAM);
    std::string pattern = (fs::temp_directory_path() / "bench-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    directory_ = pattern;
    program_ = directory_ / built.filename();
    fs::copy_file(built, program_);
    const fs::path profile = fs::path(built).replace_extension(".ini");
    for (const auto& entry : fs::directory_iterator(built.parent_path())) {
      const fs::path name = entry.path().filename();
      if (entry.path() == built || entry.path() == profile || name == "CMakeFiles" || name.extension() == ".a" ||
          name.string().starts_with("SAVE"))
        continue;
      fs::create_symlink(entry.path(), directory_ / name);
    }
    std::ifstream in(profile, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t section = text.find("[DEBUG]");
    const std::size_t key = text.find("WINDOW=0", section == std::string::npos ? 0 : section);
    if (section == std::string::npos)
      text += "\r\n[DEBUG]\r\nWINDOW=1\r\n";
    else if (key != std::string::npos)
      text[key + 7] = '1';
    std::ofstream(directory_ / profile.filename(), std::ios::binary) << text;
    archive_ = built.parent_path() / fs::path(built).replace_extension(".arc").filename();
    ready_ = true;
  }
  ~StagedProgram() {
    if (!directory_.empty()) fs::remove_all(directory_);
  }
  bool Ready() const { return ready_; }
  std::string Program() const { return program_.string(); }
  fs::path Archive() const { return archive_; }

 private:
  fs::path directory_;
  fs::path program_;
  fs::path archive_;
  bool ready_ = false;
};

StagedProgram& Staged() {
  static StagedProgram staged;
  return staged;
}

double Milliseconds(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

double StatusMiB(pid_t pid, const char* key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key)) return std::strtod(line.c_str() + std::strlen(key) + 1, nullptr) / 1024.0;
  return 0;
}

// Runs one child from exec to exit; with `stopped`, reads its memory while it is
// stopped at its end point. A child that does not end in 30 s is killed.
bool RunChild(const std::vector<std::string>& command, const std::vector<std::string>& settings, bool stopped,
              Sample& sample, std::string& error) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment(settings);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);  // the first of a name wins
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = "cannot start " + command[0];
    return false;
  }
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock guard(lock);
    if (!ended.wait_for(guard, std::chrono::seconds(30), [&] { return done; })) kill(pid, SIGKILL);
  });
  int status = 0;
  rusage usage{};
  if (stopped && wait4(pid, &status, WUNTRACED, nullptr) == pid && WIFSTOPPED(status)) {
    sample.rssMiB = StatusMiB(pid, "VmRSS:");
    sample.hwmMiB = StatusMiB(pid, "VmHWM:");
    kill(pid, SIGCONT);
  }
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  {
    std::lock_guard guard(lock);
    done = true;
  }
  ended.notify_one();
  watchdog.join();
  sample.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
  sample.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = command[0] + " did not reach its first frame (status " + std::to_string(status) + ")";
    return false;
  }
  if (stopped && sample.rssMiB == 0) {
    error = command[0] + " ended without stopping at its first frame";
    return false;
  }
  return true;
}

enum class Subject { BareSdlWindow, BarePictureWindow, OrvaneHeadless, OrvaneSdl };

std::string KeyOf(Subject subject, bool memory) {
  const char* names[] = {"BareSdlWindow", "BarePictureWindow", "OrvaneHeadless", "OrvaneSdl"};
  return std::string(memory ? "Memory" : "StartUp") + names[static_cast<int>(subject)];
}

void Measure(benchmark::State& state, Subject subject, bool memory) {
  // Every figure's peer is the bare window, which needs a display.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    return state.SkipWithError("no display: run under xvfb-run");
  std::vector<std::string> command;
  std::vector<std::string> settings{"SDL_AUDIODRIVER=dummy"};
  if (subject == Subject::BareSdlWindow || subject == Subject::BarePictureWindow) {
    command = {BARE_WINDOW};
    if (subject == Subject::BarePictureWindow) command.emplace_back("picture");
    if (memory) command.emplace_back("stop");
  } else {
    if (!Staged().Ready()) return state.SkipWithError("cannot stage the program beside its data");
    command = {Staged().Program()};
    settings.emplace_back(memory ? "ORVANE_EXIT_AFTER_FIRST_FRAME=stop" : "ORVANE_EXIT_AFTER_FIRST_FRAME=1");
    settings.emplace_back(subject == Subject::OrvaneHeadless ? "ORVANE_BACKEND=headless" : "ORVANE_BACKEND=sdl");
  }
  for (auto _ : state) {
    Sample sample;
    std::string error;
    if (!RunChild(command, settings, memory, sample, error)) return state.SkipWithError(error.c_str());
    state.SetIterationTime(sample.wallMs / 1e3);
    state.counters["cpu_ms"] = sample.cpuMs;
    if (memory) {
      state.counters["rss_MiB"] = sample.rssMiB;
      state.counters["hwm_MiB"] = sample.hwmMiB;
    }
    Samples()[KeyOf(subject, memory)].push_back(sample);
  }
}

// CP932 bytes of a UTF-8 name: the PSD's layer names are CP932.
std::string Cp932(const char* utf8) {
  iconv_t convert = iconv_open("CP932", "UTF-8");
  std::string in(utf8), out(in.size() * 2, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size(), room = out.size();
  iconv(convert, &from, &left, &to, &room);
  iconv_close(convert);
  out.resize(out.size() - room);
  return out;
}

std::size_t BitmapBytes(const VRN::CDIBitmap* bitmap) {
  if (!bitmap || !bitmap->IsValid()) return 0;
  return bitmap->GetStride() * static_cast<std::size_t>(std::labs(bitmap->GetHeight()));
}

std::size_t LayerBytes(VRN::CLayerControl& layer) {
  std::size_t bytes = BitmapBytes(layer.GetImage()) + BitmapBytes(layer.GetMask()) + BitmapBytes(layer.GetCoverage());
  for (int i = 0; i < layer.GetChildCount(); ++i) bytes += LayerBytes(*layer.GetChild(i));
  return bytes;
}

// What the stage holds once built with the debug panel shown (as the staged profile asks):
// the viewport's 24-bit picture, the black ground, and TEXT's layers loaded as the stage loads them.
void StagePictures(benchmark::State& state) {
  if (!Staged().Ready()) return state.SkipWithError("cannot stage the program beside its data");
  std::ifstream in(Staged().Archive(), std::ios::binary);
  const std::vector<char> archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DWORD size = 0;
  const DWORD offset = VRN::FindArchiveMember(archive.data(), archive.size(), "TEXT.PSD", &size);
  if (!offset) return state.SkipWithError("TEXT.PSD is not in the archive");
  const void* psd = archive.data() + offset;
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 2 * std::size_t{640 * 3} * 480;  // the viewport and the black ground
    for (const char* name : {"吹き出しなし", "吹き出しあり", "名前", "デバッグ"}) {
      VRN::CLayerControl picture;
      const std::string selector = Cp932(name);
      picture.LoadLayer(psd, size, VRN::PsdSelector(selector.c_str()));
      bytes += LayerBytes(picture);
    }
    for (const char* name : {"選択肢１", "選択肢２", "選択肢３"}) {
      VRN::CLayerControlButton button;
      const std::string selector = Cp932(name);
      button.LoadPSD(psd, size, VRN::PsdSelector(selector.c_str()), VRN::CLayerControlCompositor::kAutomaticCount);
      bytes += LayerBytes(button);
    }
    for (const char* name : {"メッセージ文字", "名前文字", "デバッグ文字"}) {
      VRN::CLayerControlText text;
      const std::string selector = Cp932(name);
      text.LoadPSD(psd, size, VRN::PsdSelector(selector.c_str()), VRN::CLayerControlCompositor::kAutomaticCount);
      bytes += LayerBytes(text);
    }
  }
  StagePicturesMiB = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["pictures_MiB"] = StagePicturesMiB;
}

void StartUpBareSdlWindow(benchmark::State& state) { Measure(state, Subject::BareSdlWindow, false); }
void StartUpBarePictureWindow(benchmark::State& state) { Measure(state, Subject::BarePictureWindow, false); }
void StartUpOrvaneHeadless(benchmark::State& state) { Measure(state, Subject::OrvaneHeadless, false); }
void StartUpOrvaneSdl(benchmark::State& state) { Measure(state, Subject::OrvaneSdl, false); }
void MemoryBareSdlWindow(benchmark::State& state) { Measure(state, Subject::BareSdlWindow, true); }
void MemoryBarePictureWindow(benchmark::State& state) { Measure(state, Subject::BarePictureWindow, true); }
void MemoryOrvaneHeadless(benchmark::State& state) { Measure(state, Subject::OrvaneHeadless, true); }
void MemoryOrvaneSdl(benchmark::State& state) { Measure(state, Subject::OrvaneSdl, true); }

constexpr int kRuns = 9;

#define PROCESS_BENCHMARK(function) \
  BENCHMARK(function)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(kRuns)
PROCESS_BENCHMARK(StartUpBareSdlWindow);
PROCESS_BENCHMARK(StartUpBarePictureWindow);
PROCESS_BENCHMARK(StartUpOrvaneHeadless);
PROCESS_BENCHMARK(StartUpOrvaneSdl);
PROCESS_BENCHMARK(MemoryBareSdlWindow);
PROCESS_BENCHMARK(MemoryBarePictureWindow);
PROCESS_BENCHMARK(MemoryOrvaneHeadless);
PROCESS_BENCHMARK(MemoryOrvaneSdl);
BENCHMARK(StagePictures)->Iterations(1);

struct Spread {
  double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values.back()};
}

Spread Figure(const std::string& prefix, double Sample::*field) {
  std::vector<double> values;
  for (const auto& [name, samples] : Samples())
    if (name == prefix)
      for (const Sample& sample : samples) values.push_back(sample.*field);
  return SpreadOf(values);
}

void PrintRow(const char* label, const Spread& spread, const char* unit) {
  std::printf("  %-34s %8.1f %8.1f %8.1f %s\n", label, spread.min, spread.median, spread.max, unit);
}

// One table of min / median / max from every run of this process, and the goals' ratios on medians.
void PrintSummary() {
  if (Samples().empty()) return;
  std::printf("\n  %-34s %8s %8s %8s\n", "figure", "min", "median", "max");
  const Spread bareWall = Figure("StartUpBareSdlWindow", &Sample::wallMs);
  const Spread bareCpu = Figure("StartUpBareSdlWindow", &Sample::cpuMs);
  PrintRow("bare SDL window: wall", bareWall, "ms");
  PrintRow("bare SDL window: cpu", bareCpu, "ms");
  PrintRow("bare picture window: wall", Figure("StartUpBarePictureWindow", &Sample::wallMs), "ms");
  PrintRow("bare picture window: cpu", Figure("StartUpBarePictureWindow", &Sample::cpuMs), "ms");
  for (const char* subject : {"Headless", "Sdl"}) {
    const std::string name = std::string("StartUpOrvane") + subject;
    const Spread wall = Figure(name, &Sample::wallMs);
    const Spread cpu = Figure(name, &Sample::cpuMs);
    if (wall.median == 0) continue;
    PrintRow((std::string("orvane ") + subject + ": wall").c_str(), wall, "ms");
    PrintRow((std::string("orvane ") + subject + ": cpu").c_str(), cpu, "ms");
    if (bareWall.median > 0)
      std::printf("  %-34s wall %.2f×, cpu %.2f× (goal ≤ 3×; and wall ≤ 300 ms)\n",
                  (std::string("orvane ") + subject + " / bare").c_str(), wall.median / bareWall.median,
                  cpu.median / bareCpu.median);
  }
  const Spread bareRss = Figure("MemoryBareSdlWindow", &Sample::rssMiB);
  PrintRow("bare SDL window: VmRSS", bareRss, "MiB");
  PrintRow("bare SDL window: VmHWM", Figure("MemoryBareSdlWindow", &Sample::hwmMiB), "MiB");
  PrintRow("bare picture window: VmRSS", Figure("MemoryBarePictureWindow", &Sample::rssMiB), "MiB");
  PrintRow("bare picture window: VmHWM", Figure("MemoryBarePictureWindow", &Sample::hwmMiB), "MiB");
  if (StagePicturesMiB > 0) std::printf("  %-34s %.2f MiB\n", "stage pictures as decoded", StagePicturesMiB);
  for (const char* subject : {"Headless", "Sdl"}) {
    const std::string name = std::string("MemoryOrvane") + subject;
    const Spread rss = Figure(name, &Sample::rssMiB);
    const Spread hwm = Figure(name, &Sample::hwmMiB);
    if (rss.median == 0) continue;
    PrintRow((std::string("orvane ") + subject + ": VmRSS").c_str(), rss, "MiB");
    PrintRow((std::string("orvane ") + subject + ": VmHWM").c_str(), hwm, "MiB");
    const double limit = bareRss.median + StagePicturesMiB;
    if (limit > 0)
      std::printf("  %-34s VmRSS %.2f×, VmHWM %.2f× (goal ≤ 1.2×)\n",
                  (std::string("orvane ") + subject + " / (bare + pictures)").c_str(), rss.median / limit,
                  hwm.median / limit);
  }
}

}  // namespace

// The runs of the pairs are interleaved, so that a drift of the shared machine
// reaches both sides alike.
int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}

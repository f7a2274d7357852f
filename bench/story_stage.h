// The real program, headless, with the registered benchmarks running on the
// story's thread as its scene (the tests' harness starts it): the stage is built
// from small pictures written here into a fresh directory (each layer one grey),
// music is a tone made by the ffmpeg CLI. The program is closed when the
// benchmarks have run.
#pragma once

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <stdlib.h>
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"
#include "game/shell/main_scenario.h"
#include "tests/support/program_harness.h"
#include "tools/psd/psd_writer.h"

namespace storybench {

inline const bool kHeadless = [] {
  setenv("ORVANE_BACKEND", "headless", 1);
  return true;
}();

// Records each benchmark's time per iteration (or the median of its
// repetitions), wall and CPU, by name, for the summary printed after the run.
class Recording : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) {
        real[run.benchmark_name()] = run.GetAdjustedRealTime();
        cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
      } else if (run.aggregate_name == "median") {
        real[run.run_name.str()] = run.GetAdjustedRealTime();
        cpu[run.run_name.str()] = run.GetAdjustedCPUTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> real, cpu;
};

// The machine's load, printed beside CPU-time figures taken on a shared machine.
inline std::string LoadAverage() {
  std::string load;
  std::getline(std::ifstream("/proc/loadavg"), load);
  return load;
}

// The game's text is CP932; these sources are UTF-8.
inline std::string Sjis(const std::string& utf8) {
  iconv_t convert = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* to = out.data();
  std::size_t inLeft = utf8.size(), outLeft = out.size();
  iconv(convert, &in, &inLeft, &to, &outLeft);
  iconv_close(convert);
  out.resize(out.size() - outLeft);
  return out;
}

inline psdwriter::Layer Solid(int left, int top, int width, int height, unsigned char level, const std::string& name,
                              unsigned char clipping = 0) {
  const psdwriter::Bytes plane(static_cast<std::size_t>(width * height), level);
  const psdwriter::Bytes opaque(plane.size(), 255);
  psdwriter::Layer layer = psdwriter::MakeLayer(left, top, width, height, {plane, plane, plane}, &opaque, Sjis(name));
  layer.clipping = clipping;
  return layer;
}

inline psdwriter::Bytes Document(std::vector<psdwriter::Layer> layers) {
  psdwriter::Document document;
  document.width = 640;
  document.height = 480;
  document.merged.assign(3, psdwriter::Bytes(640 * 480, 0x77));
  document.layers = std::move(layers);
  return psdwriter::WriteDocument(document);
}

inline void Write(const std::filesystem::path& path, const psdwriter::Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The system pictures (message window, name plate, choice buttons, inks, wait
// dialog), a background of two layers, two characters and a tone as music.
inline void WriteStage(const std::filesystem::path& root) {
  constexpr int kLineLeft = 56, kLineTop = 344, kLinePitch = 36;
  std::vector<psdwriter::Layer> text = {Solid(20, 330, 600, 140, 40, "吹き出しなし"),
                                        Solid(20, 300, 600, 170, 50, "吹き出しあり"),
                                        Solid(30, 290, 160, 34, 60, "名前"), Solid(400, 10, 220, 60, 70, "デバッグ")};
  const char* const buttons[] = {"選択肢１", "選択肢２", "選択肢３"};
  for (int i = 0; i < 3; ++i) {
    const int top = kLineTop + kLinePitch * i;
    text.push_back(Solid(kLineLeft, top, 528, kLinePitch, 80, buttons[i]));
    text.push_back(Solid(kLineLeft, top, 528, kLinePitch, 120, std::string(buttons[i]) + "_1", 1));
    text.push_back(Solid(kLineLeft, top, 528, kLinePitch, 160, std::string(buttons[i]) + "_2", 1));
  }
  struct Ink {
    const char* name;
    RECT box;
  };
  const Ink inks[] = {{"メッセージ文字", {kLineLeft, kLineTop, kLineLeft + 528, kLineTop + 3 * kLinePitch}},
                      {"名前文字", {40, 294, 180, 318}},
                      {"デバッグ文字", {410, 20, 610, 44}}};
  for (const Ink& ink : inks) {
    const int width = ink.box.right - ink.box.left, height = ink.box.bottom - ink.box.top;
    text.push_back(Solid(ink.box.left, ink.box.top, width, height, 0, ink.name));
    text.push_back(Solid(ink.box.left + 1, ink.box.top + 1, width, height, 10, std::string(ink.name) + "_影", 1));
    text.push_back(Solid(ink.box.left, ink.box.top, width, height, 250, std::string(ink.name) + "_本体", 1));
  }
  Write(root / "SYSTEM/TEXT.PSD", Document(std::move(text)));
  Write(root / "SYSTEM/WAIT.PSD",
        Document({Solid(200, 200, 240, 60, 90, "ノーマル"), Solid(220, 220, 200, 20, 230, "しばらくお待ちください")}));
  Write(root / "BG/B-01.PSD", Document({Solid(0, 0, 640, 480, 0x30, "昼"), Solid(0, 0, 640, 480, 0x18, "夜")}));
  Write(root / "CHAR/QUI01.PSD",
        Document({Solid(120, 20, 160, 400, 0xC0, "通常"), Solid(120, 20, 160, 400, 0xD0, "笑顔")}));
  Write(root / "CHAR/QUI02.PSD",
        Document({Solid(380, 20, 160, 400, 0xA0, "通常"), Solid(380, 20, 160, 400, 0xB0, "笑顔")}));
  // The test tones' script lies beside this file's folder.
  // A relative name of this file is relative to the build directory, two above the program.
  const std::filesystem::path here =
      std::filesystem::path(__FILE__).is_absolute()
          ? std::filesystem::path(__FILE__)
          : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / __FILE__;
  const std::filesystem::path script = here.parent_path().parent_path() / "scripts/make-test-sounds";
  const std::filesystem::path tones = root / "tones";
  const std::string command = "'" + script.string() + "' '" + tones.string() + "'";
  if (std::system(command.c_str()) == 0) {
    std::filesystem::create_directories(root / "BGM");
    std::filesystem::copy_file(tones / "tone-1000-6s.wma", root / "BGM/M01.WMA");
  } else {
    std::fprintf(stderr, "no test tone (ffmpeg?): the music opens no file\n");
  }
}

// Runs `scene` on the story's thread of the real program, from a fresh directory
// holding the stage's files and a profile that names the harness's entry. The
// program is closed once the scene has returned, however long it runs.
inline int RunProgram(std::function<void(CMainScenario&)> scene) {
  char pattern[] = "/tmp/orvane-bench-XXXXXX";
  const std::filesystem::path root = mkdtemp(pattern);
  WriteStage(root);
  test::ProgramHarness::WriteProfile(root);
  std::filesystem::create_directories(root / "runtime");
  setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  std::filesystem::current_path(root);
  test::RunOptions options;
  options.restPointer = false;
  options.afterUser = std::chrono::hours(24);
  const test::Outcome outcome = test::ProgramHarness::Run(std::move(scene), nullptr, options);
  std::filesystem::current_path("/");
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return outcome.problems.empty() ? outcome.exitCode : 1;
}

}  // namespace storybench

// storyc OUTPUT_DIR SOURCE…: compiles the story's routines into C++ sources,
// or lists what is wrong with them as file:line: message and exits with 1.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/storyc/compiler.h"
#include "tools/storyc/source_lines.h"

namespace {

// Unchanged outputs keep their time, so the build recompiles only what changed.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
  std::string error;
  if (std::optional<std::string> old = storyc::ReadSource(path.string(), error); old && *old == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: storyc OUTPUT_DIR SOURCE.story...\n", stderr);
    return 2;
  }
  storyc::Diagnostics diagnostics;
  std::vector<storyc::Source> sources;
  for (int i = 2; i < argc; ++i) {
    std::string error;
    if (std::optional<std::string> text = storyc::ReadSource(argv[i], error))
      sources.push_back({argv[i], std::move(*text)});
    else
      diagnostics.Report(argv[i], 0, error);
  }
  const std::vector<storyc::Output> outputs = storyc::CompileStory(sources, true, diagnostics);
  for (const storyc::Diagnostic& d : diagnostics.List()) std::fprintf(stderr, "%s\n", d.Format().c_str());
  if (!diagnostics.Empty()) return 1;

  const std::filesystem::path directory = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  for (const storyc::Output& output : outputs) {
    if (!WriteIfChanged(directory / output.name, output.text)) {
      std::fprintf(stderr, "%s: cannot be written\n", (directory / output.name).c_str());
      return 1;
    }
  }
  return 0;
}

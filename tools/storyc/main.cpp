// storyc [--layout-report] OUTPUT_DIR SOURCE…: compiles the story's routines
// into C++ sources, or lists what is wrong with them as file:line: message and
// exits with 1. It prints one line of the layout check's figures; the short
// lines themselves with --layout-report, or when more than 1 % of messages have one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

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

void ReportLayout(const storyc::LayoutFigures& layout, bool list) {
  const double percent = layout.messages ? 100.0 * static_cast<double>(layout.warnings.size()) / layout.messages : 0;
  if (list || percent > 1.0)
    for (const storyc::LayoutWarning& w : layout.warnings)
      std::printf("%s:%d: warning: a line of %zu characters or fewer: %s\n", w.file.c_str(), w.line,
                  storyc::kShortLineCharacters, w.shown.c_str());
  std::printf("storyc: %zu messages laid out, %zu with a short last or middle line (%.1f %%)%s\n", layout.messages,
              layout.warnings.size(), percent,
              list || percent > 1.0 ? "" : "; storyc --layout-report lists them");
}

}  // namespace

int main(int argc, char** argv) {
  const bool layoutReport = argc > 1 && std::string_view(argv[1]) == "--layout-report";
  const int first = layoutReport ? 2 : 1;
  if (argc < first + 1) {
    std::fputs("usage: storyc [--layout-report] OUTPUT_DIR SOURCE.story...\n", stderr);
    return 2;
  }
  storyc::Diagnostics diagnostics;
  std::vector<storyc::Source> sources;
  for (int i = first + 1; i < argc; ++i) {
    std::string error;
    if (std::optional<std::string> text = storyc::ReadSource(argv[i], error))
      sources.push_back({argv[i], std::move(*text)});
    else
      diagnostics.Report(argv[i], 0, error);
  }
  storyc::StoryFigures figures;
  const std::vector<storyc::Output> outputs = storyc::CompileStory(sources, true, diagnostics, &figures);
  for (const storyc::Diagnostic& d : diagnostics.List()) std::fprintf(stderr, "%s\n", d.Format().c_str());
  if (!diagnostics.Empty()) return 1;
  ReportLayout(figures.layout, layoutReport);

  const std::filesystem::path directory = argv[first];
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

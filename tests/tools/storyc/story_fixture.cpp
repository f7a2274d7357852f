/*
 * Runs the story compiler on sources held in memory and gathers its outputs, figures and formatted
 * errors into one value for the tests to inspect. Each compilation has its own diagnostics, so
 * nothing carries over from one to the next. Only the demo story is read from disk, and it is
 * returned uncompiled.
 */
#include "story_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tools/storyc/diagnostics.h"

namespace storyc_test {

// In C++20 a u8 literal is an array of char8_t, which does not convert to std::string; its bytes
// are copied as they are, up to the first NUL.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string Compiled::Text(const std::string& name) const {
  for (const storyc::Output& output : outputs)
    if (output.name == name) return output.text;
  return "";
}

Compiled CompileOne(const std::string& label, const std::string& source) {
  storyc::Diagnostics diagnostics;
  Compiled compiled;
  // The false lets the label stand alone; with true, every label of the graph without a routine is
  // an error.
  compiled.outputs = storyc::CompileStory({{"story/" + label + ".story", source}}, false, diagnostics, &compiled.figures);
  for (const storyc::Diagnostic& d : diagnostics.List()) compiled.errors.push_back(d.Format());
  return compiled;
}

Compiled CompileSome(const std::vector<std::pair<std::string, std::string>>& labelsAndSources) {
  std::vector<storyc::Source> sources;
  for (const auto& [label, source] : labelsAndSources) sources.push_back({"story/" + label + ".story", source});
  storyc::Diagnostics diagnostics;
  Compiled compiled;
  compiled.outputs = storyc::CompileStory(sources, false, diagnostics, &compiled.figures);
  for (const storyc::Diagnostic& d : diagnostics.List()) compiled.errors.push_back(d.Format());
  return compiled;
}

std::vector<std::uint32_t> GateNumbers(const std::string& cpp) {
  static const std::regex gate(R"(Gate\((\d+)\))");
  std::vector<std::uint32_t> numbers;
  for (auto it = std::sregex_iterator(cpp.begin(), cpp.end(), gate); it != std::sregex_iterator(); ++it)
    numbers.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1])));
  return numbers;
}

std::vector<storyc::Source> DemoStory() {
  const std::filesystem::path directory = ORVANE_STORY_SOURCES;
  std::vector<storyc::Source> sources;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() != ".story") continue;
    // Binary mode keeps the line ends as they are in the file.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back({entry.path().string(), text.str()});
  }
  // A directory is listed in no fixed order, so sorting by path gives the compiler the same
  // sequence on every run.
  std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return sources;
}

}  // namespace storyc_test

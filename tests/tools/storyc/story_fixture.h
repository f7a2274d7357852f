// Compiling story sources written in the test, and reading back what came out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/storyc/compiler.h"

namespace storyc_test {

// Test sources are UTF-8 whatever the literals' execution character set is.
std::string U8(const char8_t* text);

struct Compiled {
  std::vector<storyc::Output> outputs;
  std::vector<std::string> errors;  // formatted as file:line: message
  storyc::StoryFigures figures;

  // The text of the output with this name; empty when there is none.
  std::string Text(const std::string& name) const;
};

// The label's source alone (the rest of the graph not required), at story/LABEL.story.
Compiled CompileOne(const std::string& label, const std::string& source);

// Several labels' sources, the rest of the graph playing nothing.
Compiled CompileSome(const std::vector<std::pair<std::string, std::string>>& labelsAndSources);

// The statement numbers passed to Gate, in the order of the output.
std::vector<std::uint32_t> GateNumbers(const std::string& cpp);

// The project's own story: every source in demo/story.
std::vector<storyc::Source> DemoStory();

}  // namespace storyc_test

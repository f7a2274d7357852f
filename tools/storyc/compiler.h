// The whole story: every routine's source parsed, numbered and emitted, the
// scene graph's labels each played by exactly one routine, and the table of
// routines by label beside them.
#pragma once

#include <string>
#include <vector>

#include "tools/storyc/continuity.h"
#include "tools/storyc/diagnostics.h"
#include "tools/storyc/layout.h"

namespace storyc {

struct Source {
  std::string path;  // ends in LABEL.story
  std::string text;
};

struct Output {
  std::string name;  // a file name in the output folder
  std::string text;
};

// What the checks measured, for the build's summary.
struct StoryFigures {
  ContinuityFigures continuity;
  LayoutFigures layout;
};

// With `wholeGraph`, a label of the graph without a routine is an error. No
// outputs when any error was found.
std::vector<Output> CompileStory(const std::vector<Source>& sources, bool wholeGraph, Diagnostics& diagnostics,
                                 StoryFigures* figures = nullptr);

}  // namespace storyc

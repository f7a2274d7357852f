// The layout check: every message broken into the window's lines by the
// engine's own clean-up and line breaking, and a line of two characters or
// fewer at the end of a message, or between two longer ones, reported. A
// warning, not an error: the writer decides whether to reword.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/storyc/script.h"

namespace storyc {

inline constexpr std::size_t kShortLineCharacters = 2;

struct LayoutWarning {
  std::string file;
  int line;
  std::string shown;  // UTF-8, the window's lines with their ends shown as ⏎ (a page's end as ⏏)
};

struct LayoutFigures {
  std::size_t messages = 0;
  std::vector<LayoutWarning> warnings;
};

// The message's lines as the window shows them (CP932), speaker removed; "\f"
// between pages.
std::vector<std::string> WindowLines(const std::string& message);

// Whether the lines end in a short one or hold a short one between others.
bool HasShortLine(const std::vector<std::string>& lines);

// Every message of the routines, each once (a routine playing two labels too).
LayoutFigures CheckLayout(const std::vector<std::pair<const Routine*, std::string>>& routinesWithFiles);

}  // namespace storyc

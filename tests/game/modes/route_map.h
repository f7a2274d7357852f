// The story's route map, written out independently of the scene graph, in the
// notation of the story's outline: "label: steps; result target; …", where a
// result is 0, 1, 2 or * (any other), a target is a label, "end", or
// "sWORD/BIT ? when-set : when-clear", and steps are +sWORD/BIT (story flag),
// +lWORD/BIT (lasting flag) and "staff" (the staff roll).
#pragma once

#include <string>
#include <vector>

#include "game/runtime/story_state.h"

namespace routemap {

struct Line {
  std::string label;
  std::string steps;                 // as written, "" for none
  std::vector<std::string> targets;  // by result 0, 1, 2, other
};

// Every line of the map, one per node, in the outline's order.
const std::vector<Line>& Lines();
// The line of a label; null when the map has none.
const Line* Find(const std::string& label);
// The label a written target leads to under the given story flags ("end": none).
std::string Resolve(const std::string& target, const StoryState& story);
// Applies a line's story flag steps to `story`.
void SetStoryFlags(const Line& line, StoryState& story);

}  // namespace routemap

// Walks the program's own scene graph as the adventure mode does, but with every
// result at once: what a node may lead to under the story's flags, and the flags
// its steps set. The tests check routes and the graph's shape with it.
#pragma once

#include <set>
#include <string>

#include "game/story/scene_graph.h"

namespace graphwalk {

// Results 0, 1 and 2, then one that stands for any other.
inline constexpr int kResults[] = {0, 1, 2, 3};

// The labels the node leads to for any result under these flags; "end" for the story's end.
inline std::set<std::string> Successors(const SceneNode& node, const StoryState& story) {
  std::set<std::string> next;
  for (const int result : kResults) {
    const char* label = NextScene(node, result, story);
    next.insert(label ? label : "end");
  }
  return next;
}

// Sets the story flags of the node's steps, as the adventure mode does after its routine.
inline void SetStoryBits(const SceneNode& node, StoryState& story) {
  for (const SceneStep& step : node.steps)
    if (step.kind == SceneStep::kSetStoryBit) story.flags[step.word] |= step.bit;
}

inline bool PlaysStaffRoll(const SceneNode& node) {
  for (const SceneStep& step : node.steps)
    if (step.kind == SceneStep::kStaffRoll) return true;
  return false;
}

}  // namespace graphwalk

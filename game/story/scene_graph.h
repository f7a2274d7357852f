// The scene graph: the order in which the adventure mode plays the scenes. Each
// node names a scene, the flags it sets once its routine has run, and where the
// story goes next by the routine's result and the story's flags.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/runtime/story_state.h"

// One bit of a story flag word.
struct StoryBit {
  int word = 0;
  std::uint32_t bit = 0;  // 0: no test
};

// Where a branch leads: a label (null: the end of the story), or, when `test`
// names a bit, `whenSet` if that story bit is set and `label` if it is clear.
struct SceneTarget {
  const char* label = nullptr;
  StoryBit test{};
  const char* whenSet = nullptr;

  constexpr SceneTarget() = default;
  constexpr SceneTarget(const char* to) : label(to) {}  // NOLINT: a label reads as its target
  constexpr SceneTarget(StoryBit bit, const char* set, const char* clear) : label(clear), test(bit), whenSet(set) {}
};

// What a node does after its routine, in order.
struct SceneStep {
  enum Kind { kNone, kSetStoryBit, kSetLastingBit, kStaffRoll };
  Kind kind = kNone;
  int word = 0;
  std::uint32_t bit = 0;
};

struct SceneNode {
  static constexpr int kOther = 3;  // next[kOther]: any result but 0, 1 and 2

  const char* label;
  std::array<SceneStep, 5> steps;
  std::array<SceneTarget, 4> next;  // by result 0, 1, 2, then any other
};

constexpr int kSceneNodeCount = 165;
// The label of the staff roll's routine: no node, called directly.
constexpr std::string_view kStaffRollLabel = "staff";

std::span<const SceneNode, kSceneNodeCount> SceneGraph();

// The node of a label, compared exactly; null when absent.
const SceneNode* FindSceneNode(std::string_view label);

// The label of the next scene after `node` ended with `result`; null: the story ends.
const char* NextScene(const SceneNode& node, int result, const StoryState& story);

// The scene graph against the story's route map, written out independently of it.
#include "game/story/scene_graph.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/runtime/scene_labels.h"
#include "route_map.h"

namespace {

std::string Written(const std::array<SceneStep, 5>& steps) {
  std::string text;
  for (const SceneStep& step : steps) {
    if (step.kind == SceneStep::kNone) continue;
    if (!text.empty()) text += ' ';
    if (step.kind == SceneStep::kStaffRoll)
      text += "staff";
    else
      text += (step.kind == SceneStep::kSetStoryBit ? "+s" : "+l") + std::to_string(step.word) + "/" +
              std::to_string(step.bit);
  }
  return text;
}

std::string Label(const char* label) { return label ? label : "end"; }

TEST(SceneGraph, EveryNodeHasTheWrittenStepsAndSuccessors) {
  ASSERT_EQ(routemap::Lines().size(), static_cast<std::size_t>(kSceneNodeCount));
  // Flag states: all clear, then each bit that the graph tests on its own.
  const StoryBit bits[] = {{0, 0}, {7, 4}, {9, 1}, {10, 1}, {302, 2}};
  const int results[] = {0, 1, 2, 3, -1, 1000};
  auto story = std::make_unique<StoryState>();
  std::set<std::string> seen;
  for (const routemap::Line& line : routemap::Lines()) {
    SCOPED_TRACE(line.label);
    EXPECT_TRUE(seen.insert(line.label).second) << "listed once";
    const SceneNode* node = FindSceneNode(line.label);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Written(node->steps), line.steps);
    for (const StoryBit& bit : bits) {
      *story = StoryState{};
      story->flags[bit.word] = bit.bit;
      for (const int result : results) {
        const std::string expected = routemap::Resolve(line.targets[result >= 0 && result < 3 ? result : 3], *story);
        EXPECT_EQ(Label(NextScene(*node, result, *story)), expected)
            << "result " << result << ", story flag word " << bit.word << " = " << bit.bit;
      }
    }
  }
}

TEST(SceneGraph, LabelsAreTheSceneTablesAndTargetsAreNodes) {
  std::set<std::string> labels;
  for (const SceneNode& node : SceneGraph()) {
    EXPECT_TRUE(labels.insert(node.label).second) << node.label << " is one node";
    EXPECT_GE(FindSceneLabel(node.label), 3) << node.label << " is a scene of the table, not a demo run";
    for (const SceneTarget& target : node.next)
      for (const char* to : {target.label, target.whenSet}) {
        if (to) {
          EXPECT_NE(FindSceneNode(to), nullptr) << node.label << " leads to " << to;
        }
      }
  }
  // Every label of the table but the demo runs and the staff roll is a node.
  EXPECT_EQ(labels.size() + 4, static_cast<std::size_t>(kSceneLabelCount));
  EXPECT_EQ(labels.count(std::string(kStaffRollLabel)), 0u);
}

TEST(SceneGraph, LookUpIsExact) {
  EXPECT_EQ(FindSceneNode("pro01"), &SceneGraph()[0]);
  for (const char* other : {"PRO01", "pro01 ", "pro0", "", "staff", "demo"})
    EXPECT_EQ(FindSceneNode(other), nullptr) << other;
  EXPECT_EQ(FindSceneNode(std::string_view("c_09\0x", 6)), nullptr);
}

}  // namespace

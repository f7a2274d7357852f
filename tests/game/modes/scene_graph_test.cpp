// The scene graph's shape: every scene can be reached and can reach an end, every
// flag a branch tests is set on some way to it, and the story has its five endings.
#include "game/story/scene_graph.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/runtime/scene_labels.h"
#include "scene_graph_walk.h"

namespace {

// Every label a node may lead to under any flags ("end" for the story's end).
std::set<std::string> AnyTargets(const SceneNode& node) {
  std::set<std::string> targets;
  for (const SceneTarget& target : node.next)
    for (const char* to : {target.label, target.test.bit ? target.whenSet : target.label})
      targets.insert(to ? to : "end");
  return targets;
}

// The labels reachable from `start` along `edges`, `start` included.
std::set<std::string> Reachable(const std::string& start, const std::map<std::string, std::set<std::string>>& edges) {
  std::set<std::string> seen{start};
  std::vector<std::string> open{start};
  while (!open.empty()) {
    const std::string label = open.back();
    open.pop_back();
    const auto out = edges.find(label);
    if (out == edges.end()) continue;
    for (const std::string& next : out->second)
      if (seen.insert(next).second) open.push_back(next);
  }
  return seen;
}

std::map<std::string, std::set<std::string>> Forward() {
  std::map<std::string, std::set<std::string>> edges;
  for (const SceneNode& node : SceneGraph()) edges[node.label] = AnyTargets(node);
  return edges;
}

std::map<std::string, std::set<std::string>> Backward() {
  std::map<std::string, std::set<std::string>> edges;
  for (const SceneNode& node : SceneGraph())
    for (const std::string& to : AnyTargets(node)) edges[to].insert(node.label);
  return edges;
}

TEST(SceneGraph, EverySceneIsReachableFromTheFirstAndCanReachAnEnd) {
  const std::set<std::string> fromFirst = Reachable(SceneGraph()[0].label, Forward());
  const std::set<std::string> toEnd = Reachable("end", Backward());
  for (const SceneNode& node : SceneGraph()) {
    EXPECT_TRUE(fromFirst.count(node.label)) << node.label << " is never played";
    EXPECT_TRUE(toEnd.count(node.label)) << node.label << " never ends";
  }
}

TEST(SceneGraph, EveryTestedFlagIsSetOnSomeWayToItsTest) {
  const auto forward = Forward();
  for (const SceneNode& node : SceneGraph())
    for (const SceneTarget& target : node.next) {
      if (!target.test.bit) continue;
      SCOPED_TRACE(std::string(node.label) + " tests story flag word " + std::to_string(target.test.word));
      EXPECT_NE(target.whenSet ? std::string(target.whenSet) : "end", target.label ? std::string(target.label) : "end")
          << "both sides of the test lead to the same place";
      bool setBefore = false;
      for (const SceneNode& setter : SceneGraph())
        for (const SceneStep& step : setter.steps)
          if (step.kind == SceneStep::kSetStoryBit && step.word == target.test.word && (step.bit & target.test.bit) &&
              Reachable(setter.label, forward).count(node.label))
            setBefore = true;
      EXPECT_TRUE(setBefore) << "no scene on a way to it sets the flag";
    }
}

TEST(SceneGraph, TheEndingsAreTheScenesAfterWhichNothingPlays) {
  std::set<std::string> endings;
  for (const SceneNode& node : SceneGraph())
    if (AnyTargets(node) == std::set<std::string>{"end"}) endings.insert(node.label);
  // Tava's, Quilbe's (also the cafe's way to the club), Nessel's, and Porvin's two.
  EXPECT_EQ(endings, (std::set<std::string>{"a_12", "epi01", "x_01", "y_01b", "y_02"}));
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

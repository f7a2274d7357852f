// The whole story played headless by the real program, one route to each ending:
// the routines it passes follow the scene graph from the first scene to the end,
// the staff roll plays where the graph has it, and no file is missing on the way.
// Together the routes show every event picture of the gallery.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "playthrough.h"
#include "scene_graph_walk.h"

namespace {

struct Ending {
  const char* name;
  std::vector<int> answers;  // the answer to each choice on the way, from the top
  const char* last;          // the last scene before the end
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

// The routes of the story's outline, one for each ending and one that crosses from the cafe to the club.
const Ending kEndings[] = {
    {"Quilbe", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "epi01"},
    {"Nessel", {0, 2, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}, "x_01"},
    {"Porvin", {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, "y_02"},
    {"PorvinNextYear", {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, "y_01b"},
    {"Tava", {1, 2, 2, 1, 2, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0}, "a_12"},
    {"CafeToTheClub", {0, 1, 1, 0, 2, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0}, "epi01"},
};

playthrough::Route PlayToTheEnd(const std::vector<int>& answers) {
  playthrough::Options options;
  options.data = ORVANE_DEMO_DIR;
  options.answers = answers;
  // Inside the test's time-out, so that a stuck story says where it stuck.
  options.limitSeconds = ORVANE_TEST_TIMEOUT - 20;
  return playthrough::Play(options);
}

// Checks the labels against the scene graph; an empty text when they follow it.
std::string Departure(const std::vector<std::string>& labels) {
  auto story = std::make_unique<StoryState>();
  const SceneNode* node = nullptr;
  bool staffDue = false;
  for (const std::string& label : labels) {
    if (label == "staff") {
      if (!staffDue) return "a staff roll after " + std::string(node ? node->label : "nothing");
      staffDue = false;
      continue;
    }
    if (staffDue) return "no staff roll after " + std::string(node->label);
    if (!node) {
      if (label != SceneGraph()[0].label) return "the story starts at " + label;
    } else if (!graphwalk::Successors(*node, *story).count(label)) {
      return std::string(node->label) + " does not lead to " + label;
    }
    node = FindSceneNode(label);
    if (!node) return label + " is not in the graph";
    graphwalk::SetStoryBits(*node, *story);
    staffDue = graphwalk::PlaysStaffRoll(*node);
  }
  if (!node) return "no scene played";
  if (staffDue) return "no staff roll after " + std::string(node->label);
  if (graphwalk::Successors(*node, *story).count("end")) return "";
  return "the story ended after " + std::string(node->label) + ", which leads on";
}

class Playthrough : public ::testing::TestWithParam<Ending> {};

TEST_P(Playthrough, ReachesItsEndingAlongTheSceneGraph) {
#ifndef ORVANE_STORY
  GTEST_SKIP() << "built without the story";
#endif
  const Ending& ending = GetParam();
  const playthrough::Route route = PlayToTheEnd(ending.answers);
  ASSERT_TRUE(route.finished) << "the story did not end; last scene: "
                              << (route.labels.empty() ? "none" : route.labels.back()) << "; " << route.closedAt;
  EXPECT_EQ(route.choices, static_cast<int>(ending.answers.size())) << "every answer was used";
  EXPECT_EQ(Departure(route.labels), "");
  std::string last;
  for (const std::string& label : route.labels)
    if (label != "staff") last = label;
  EXPECT_EQ(last, ending.last);
  EXPECT_TRUE(route.messages.empty()) << route.messages.front();
}

INSTANTIATE_TEST_SUITE_P(Endings, Playthrough, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

}  // namespace

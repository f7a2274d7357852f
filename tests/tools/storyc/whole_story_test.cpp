// The project's own story: every label of the scene graph is played by exactly
// one routine, the compiler says which one is missing, and every voice file
// has one line to say.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "story_fixture.h"
#include "tools/storyc/diagnostics.h"

namespace storyc_test {
namespace {

Compiled CompileAll(const std::vector<storyc::Source>& sources) {
  storyc::Diagnostics diagnostics;
  Compiled compiled;
  compiled.outputs = storyc::CompileStory(sources, true, diagnostics);
  for (const storyc::Diagnostic& d : diagnostics.List()) compiled.errors.push_back(d.Format());
  return compiled;
}

TEST(StorycWholeStory, EveryLabelOfTheGraphHasItsRoutine) {
  const std::vector<storyc::Source> story = DemoStory();
  EXPECT_EQ(story.size(), 164u);
  const Compiled compiled = CompileAll(story);
  ASSERT_EQ(compiled.errors, std::vector<std::string>{});
  for (const storyc::Source& source : story) {
    const std::string name = source.path.substr(source.path.rfind('/') + 1);
    EXPECT_NE(compiled.Text(name.substr(0, name.size() - 6) + ".cpp"), "") << name;
  }
  EXPECT_NE(compiled.Text("scene_routines.inc"), "");
  const std::string table = compiled.Text("scene_routines.cpp");
  // The graph's 165 nodes and the staff roll, with the statements each holds; the shared routines play two labels each.
  EXPECT_NE(compiled.Text("scene_routines.h").find("kSceneRoutineCount = 166;"), std::string::npos);
  EXPECT_NE(table.find("{\"f_03\", &CStory::c_06, "), std::string::npos);
  EXPECT_NE(table.find("{\"f_04\", &CStory::c_07, "), std::string::npos);
  EXPECT_NE(table.find("{\"staff\", &CStory::staff, 19},"), std::string::npos);
  EXPECT_EQ(table.find("\"demo\""), std::string::npos) << "the demo runs are not scenes of the graph";
}

// A number two paths give different lines of hers is a silent file (its row
// has neither reading nor text): her words must agree, or be voiced on one side only.
TEST(StorycWholeStory, EveryVoiceFileHasOneLineToSay) {
  const Compiled compiled = CompileAll(DemoStory());
  ASSERT_EQ(compiled.errors, std::vector<std::string>{});
  std::istringstream rows(compiled.Text("voices.tsv"));
  int count = 0;
  for (std::string row; std::getline(rows, row); ++count) EXPECT_FALSE(row.ends_with("\t\t")) << row;
  EXPECT_GT(count, 1000);
}

// The story states its facts, and the check follows them through the whole
// graph: every @needs holds, and one put before its fact is set is refused.
TEST(StorycWholeStory, EveryNeededFactIsEstablishedFirst) {
  std::vector<storyc::Source> story = DemoStory();
  static const std::regex sets(R"(@sets ([a-z][a-z0-9_]*))");
  std::smatch fact;
  std::size_t needs = 0;
  for (const storyc::Source& s : story) {
    if (fact.empty()) std::regex_search(s.text, fact, sets);
    for (std::size_t at = s.text.find("@needs "); at != std::string::npos; at = s.text.find("@needs ", at + 1)) ++needs;
  }
  ASSERT_FALSE(fact.empty()) << "the story states no fact";
  EXPECT_GT(needs, 0u);
  storyc::StoryFigures figures;
  storyc::Diagnostics diagnostics;
  storyc::CompileStory(story, true, diagnostics, &figures);
  EXPECT_TRUE(diagnostics.Empty());
  EXPECT_EQ(figures.continuity.scenes, 165u) << "paths reach every scene";

  const std::string name = fact[1];
  for (storyc::Source& s : story)
    if (s.path.ends_with("/pro01.story")) s.text = "@needs " + name + "\n" + s.text;
  const Compiled compiled = CompileAll(story);
  ASSERT_EQ(compiled.errors.size(), 1u);
  EXPECT_TRUE(compiled.errors[0].ends_with("/pro01.story:1: the fact '" + name +
                                           "' is needed but not established on the path pro01"))
      << compiled.errors[0];
}

TEST(StorycWholeStory, MissingRoutineIsNamedByItsFile) {
  std::vector<storyc::Source> story = DemoStory();
  std::string directory;
  story.erase(std::remove_if(story.begin(), story.end(),
                             [&](const storyc::Source& s) {
                               if (!s.path.ends_with("/c_09.story")) return false;
                               directory = s.path.substr(0, s.path.size() - std::string("/c_09.story").size());
                               return true;
                             }),
              story.end());
  const Compiled compiled = CompileAll(story);
  EXPECT_EQ(compiled.errors,
            std::vector<std::string>{directory + "/c_09.story: no routine for the label 'c_09' of the scene graph"});
  EXPECT_TRUE(compiled.outputs.empty());
}

TEST(StorycWholeStory, SharedLabelClaimedTwice) {
  std::vector<storyc::Source> story = DemoStory();
  for (storyc::Source& s : story)
    if (s.path.ends_with("/c_09.story")) s.text = "@also f_03\n" + s.text;
  const Compiled compiled = CompileAll(story);
  ASSERT_EQ(compiled.errors.size(), 1u);
  EXPECT_NE(compiled.errors[0].find("/c_09.story:1: the label 'f_03' is played by "), std::string::npos)
      << compiled.errors[0];
  EXPECT_NE(compiled.errors[0].find("c_06.story already"), std::string::npos) << compiled.errors[0];
}

}  // namespace
}  // namespace storyc_test

#pragma once

#include <string_view>

#include "game/story/scene_graph.h"
#include "game/story/story.h"

// Plays the story: the scenes of the scene graph one after another, each behind
// the scene gate, the next chosen by the last routine's result and the story's
// flags. A load anywhere in the story resumes it at the saved scene.
class CAdventureMode : public CStory {
 public:
  explicit CAdventureMode(VRN::CScenario* parent) : CStory(parent) {}
  ~CAdventureMode() override { Stop(); }

  // Set-up and finish are both the stage reset: no sound, no picture, no text.
  void SetUp() override { ResetStage(); }
  int Body() override;
  void Finish() override { ResetStage(); }

 protected:
  // The in-game menu and the message history over the story, run nested on the story's thread.
  void RunMenu() override;
  void RunHistory() override;

 private:
  void ResetStage();
  // The label the story starts from: a node of the graph or the staff roll.
  std::string_view StartLabel();
  void FollowGraph(const SceneNode* node);
  // The scene call at one node; answers the result the node branches with.
  int PlayNode(const SceneNode& node, int lastResult);
  void TakeStep(const SceneStep& step);
};

/*
 * Tracks the story's position by scene and statement, and the read marks that skip mode depends
 * on. EnterScene records the scene label, under which Gate finds the mark to test and raise.
 */
#include <string_view>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/scene_labels.h"
#include "game/runtime/stage.h"
#include "game/runtime/wait_dialog.h"

// With statement 40 saved, a resuming story gets 1 at statement 10 and keeps its position; at 40
// resuming ends and the answer is 0.
int CBaseScenario::Gate(std::uint32_t statement) {
  if (Wait(0)) Exit(0);
  GameState& state = GetGameState();
  StoryState& story = state.story;
  // While resuming, the saved statement is the one sought: the position stays.
  if (!state.resuming || story.statement <= statement) {
    state.resuming = false;
    story.statement = statement;
  }
  std::uint32_t& mark = ReadMark(state.system, SavedText(story.sceneLabel));
  // Tested before the mark is raised below, or no statement would count as new. With the mark at
  // 25, 24 is read and 25 is not.
  const bool unread = mark <= statement && !state.preferences.skipUnread;
  if (state.skipMode && (unread || GetStage().inputPoller.WaitCancel(0, 0))) EndSkipMode();
  if (mark < statement) mark = statement;
  if (state.skipMode && !GetWaitDialog().IsRunning()) ShowWaitDialog(1, 0);
  return state.resuming ? 1 : 0;
}

int CBaseScenario::EnterScene(const char* label) {
  if (Wait(0)) Exit(0);
  const std::string_view scene = label ? label : "";
  GameState& state = GetGameState();
  const std::string_view recorded = SavedText(state.story.sceneLabel);
  // While resuming, other scenes answer 1 and leave the recorded label untouched.
  if (state.resuming && !recorded.empty()) return scene == recorded ? 0 : 1;
  StoreText(state.story.sceneLabel, scene);
  return 0;
}

int CBaseScenario::SceneIndex(const char* label) { return FindSceneLabel(label ? label : ""); }

void CBaseScenario::MarkSceneRead(const char* label) {
  ReadMark(GetGameState().system, label ? label : "") = kSceneFinished;
}

int CBaseScenario::StartSkipMode() {
  GameState& state = GetGameState();
  const bool read = state.story.statement < ReadMark(state.system, SavedText(state.story.sceneLabel));
  if (!read && !state.preferences.skipUnread) return 0;
  state.autoMode = false;
  state.skipMode = true;
  return 1;
}

void CBaseScenario::EndSkipMode() {
  GetGameState().skipMode = false;
  if (GetWaitDialog().IsRunning()) ShowWaitDialog(0, -1);
}

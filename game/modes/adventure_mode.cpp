#include "game/modes/adventure_mode.h"

#include <algorithm>
#include <cstring>

#include "engine/layers/layer_control_animator.h"
#include "game/modes/history_mode.h"
#include "game/modes/menu_mode.h"
#include "game/runtime/configuration.h"
#include "game/runtime/game_state.h"
#include "game/runtime/message_history.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/scenario_load_exception.h"
#include "game/runtime/scene_labels.h"
#include "game/runtime/stage.h"

namespace {

// A scene with a new voice name counts its voices afresh.
void EnterVoiceFolder(StoryState& story, std::string_view label) {
  const std::string name = VoiceName(label);
  if (SavedText(story.voiceName) == name) return;
  StoreText(story.voiceName, name);
  std::fill(std::begin(story.voiceCounters), std::end(story.voiceCounters), 0u);
}

// The label "SCENARIO"/"STARTUP" names, without regard to case; empty when it names no start.
std::string_view ConfiguredStart() {
  char startup[VRN::kPathSize];
  const int index = FindSceneLabel(GetConfiguration().GetString(startup, "STARTUP"));
  const std::string_view label = index < 0 ? "" : SceneLabels[index];
  return label == kStaffRollLabel || FindSceneNode(label) ? label : "";
}

}  // namespace

int CAdventureMode::Body() {
  GameState& state = GetGameState();
  for (;;) {
    // The saved label is checked before anything of the save is shown.
    const std::string_view start = StartLabel();
    if (state.resuming && state.runMode == RunMode::Normal) RestoreStage();
    try {
      if (start == kStaffRollLabel)
        PlayScene(kStaffRollLabel);
      else
        FollowGraph(FindSceneNode(start));
      return 0;
    } catch (const CScenarioLoadException&) {
      state.resuming = true;
    }
  }
}

std::string_view CAdventureMode::StartLabel() {
  GameState& state = GetGameState();
  if (state.resuming) {
    // The label comes from a save file: only a label of the graph is trusted.
    const std::string_view recorded = SavedText(state.story.sceneLabel);
    if (const SceneNode* node = FindSceneNode(recorded)) return node->label;
    if (recorded == kStaffRollLabel) return kStaffRollLabel;
    // Anything else cannot be resumed: fast-forwarding would run the whole
    // graph unseen and set the endings' flags, so a new story starts instead.
    ResetStage();
    std::memset(&state.story, 0, sizeof state.story);
    GetMessageHistory().Clear();
    state.resuming = false;
  }
  const std::string_view configured = ConfiguredStart();
  return configured.empty() ? SceneGraph()[0].label : configured;
}

void CAdventureMode::FollowGraph(const SceneNode* node) {
  int result = 0;
  while (node) {
    result = PlayNode(*node, result);
    const char* next = NextScene(*node, result, GetGameState().story);
    node = next ? FindSceneNode(next) : nullptr;
  }
}

int CAdventureMode::PlayNode(const SceneNode& node, int lastResult) {
  int result = lastResult;
  if (EnterScene(node.label) == 0) {
    EnterVoiceFolder(GetGameState().story, node.label);
    result = PlayScene(node.label);
    MarkSceneRead(node.label);
  }
  // A node skipped while resuming still sets its flags and runs its staff roll,
  // whose statements the gate skips.
  for (const SceneStep& step : node.steps) TakeStep(step);
  return result;
}

void CAdventureMode::TakeStep(const SceneStep& step) {
  GameState& state = GetGameState();
  switch (step.kind) {
    case SceneStep::kSetStoryBit:
      state.story.flags[step.word] |= step.bit;
      break;
    case SceneStep::kSetLastingBit:
      state.system.lastingFlags[step.word] |= step.bit;
      break;
    case SceneStep::kStaffRoll:
      PlayScene(kStaffRollLabel);
      break;
    case SceneStep::kNone:
      break;
  }
}

void CAdventureMode::RunMenu() { RunInGameMenu(*this); }

void CAdventureMode::RunHistory() { RunMessageHistory(*this); }

// The stage as the adventure mode leaves it between stories: no sound, no
// choice, no message, no picture.
void CAdventureMode::ResetStage() {
  for (int channel = 0; channel < kChannelCount; ++channel) PlaySound(channel, 0, 0, nullptr, nullptr, nullptr, 0);
  Stage& stage = GetStage();
  for (VRN::CLayerControlButton& button : stage.choices) {
    button.Show(VRN::kHidden, VRN::kNow);
    button.Disable();
  }
  SetNamePlateVisible(VRN::kHidden, VRN::kNow, VRN::kNow, VRN::kNow);
  ShowMessageWindow(VRN::kHidden, 0, VRN::kNow, VRN::kNow, VRN::kNow);
  stage.texts[Stage::kMessageText].ClearText(1, 1);
  // From the top plane down; a plane that already shows nothing is left alone.
  for (int plane = kPlaneCount - 1; plane >= 0; --plane)
    ShowPicture(plane, 1, 0, nullptr, nullptr, nullptr, VRN::CLayerControlAnimator::kRevealRows);
}

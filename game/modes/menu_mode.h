#pragma once

#include "engine/layers/layer_control_button.h"
#include "game/runtime/base_scenario.h"

// The menu a cancel input opens during the story: save, load, skip, hide the
// message window, settings, the message history, auto mode and end. It runs nested on the story's thread and
// closes back into the primitive that waited for the player.
class CMenuMode : public CBaseScenario {
 public:
  enum Entry { kSave, kLoad, kSkip, kHideWindow, kSettings, kHistory, kAutoMode, kEnd, kEntries };

  explicit CMenuMode(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CMenuMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

 protected:
  void RunEntry(int entry);
  void OpenSaveLoad(int saveFlag);

  VRN::CLayerControlCompositor menu_;
  VRN::CLayerControlButton buttons_[kEntries];
};

// The in-game menu over a story's primitive that waits for the player, run
// nested on the opener's thread.
void RunInGameMenu(CBaseScenario& opener);

#pragma once

#include "engine/layers/layer_control_button.h"
#include "game/runtime/base_scenario.h"

// The menu a cancel input opens during the story: save, load, skip, hide the
// message window, settings and end. It runs nested on the story's thread and
// closes back into the primitive that waited for the player.
class CMenuMode : public CBaseScenario {
 public:
  enum Entry { kSave, kLoad, kSkip, kHideWindow, kSettings, kEnd, kEntries };

  explicit CMenuMode(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CMenuMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

 protected:
  void RunEntry(int entry);
  void OpenSaveLoad(int saveFlag);
  void HideMessageWindow();

  VRN::CLayerControlCompositor menu_;
  VRN::CLayerControlButton buttons_[kEntries];
};

#pragma once

#include "engine/layers/layer_control_button.h"
#include "game/runtime/base_scenario.h"

// The menu the program returns to after every story. In the normal run: new
// story, load, settings, gallery, sound room and exit; in the set-up front end:
// the installers, the read-me and exit.
class CStartMenuMode : public CBaseScenario {
 public:
  static constexpr int kButtons = 6;
  enum Entry { kNewStory, kLoad, kSettings, kGallery, kSoundRoom, kExit };
  enum SetUpEntry { kInstall, kDirectX, kAudio, kReadMe, kSetUpExit };

  explicit CStartMenuMode(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CStartMenuMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

 protected:
  bool IsSetUp() const;
  // Runs the entry of a clicked button; true when the menu is to end.
  bool RunEntry(int button);
  bool RunStoryEntry(int entry);
  // Runs a screen over the disabled menu.
  void RunOver(CBaseScenario& screen);
  void OpenSetUpFile(int entry);
  void OpenGallery();
  void OpenSoundRoom();

  VRN::CLayerControlCompositor menu_;
  VRN::CLayerControlButton buttons_[kButtons];
};

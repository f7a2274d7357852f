#pragma once

#include "engine/layers/layer_control_button.h"
#include "engine/layers/layer_control_text.h"
#include "game/runtime/base_scenario.h"

// The screen that saves the running story into one of ten slots or loads one:
// two pages of five slot bars, each labelled with its save time or as unused.
// A load throws CScenarioLoadException to the mode that resumes the story.
class CSaveLoadMode : public CBaseScenario {
 public:
  static constexpr int kSlotsPerPage = 5;
  static constexpr int kPages = 2;

  explicit CSaveLoadMode(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CSaveLoadMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

  void SelectPage(int page);
  void ShowSlotLabels(int page);

  // 1: the save screen, 0: the load screen; set before SetUp.
  int saveFlag = 0;

  // The label of a slot (0..9) as its file shows it now.
  static void FormatSlotLabel(char (&out)[128], int slot);

 protected:
  void MakeControls();
  void ChangePage(int page);
  void ChooseSlot(int slot);

  int page_ = 0;
  VRN::CLayerControlCompositor screen_;
  VRN::CLayerControlButton pageButtons_[kPages];
  VRN::CLayerControlButton bars_[kSlotsPerPage];
  VRN::CLayerControlButton back_;
  VRN::CLayerControlText labels_[kSlotsPerPage];
  VRN::CLayerControl titleFrame_;
};

#pragma once

#include "engine/layers/layer_control_button.h"
#include "game/modes/screen.h"
#include "game/runtime/base_scenario.h"

// The settings screen: message speed, the three volumes and screen effects, in
// the first five words of the system data. Volumes change at once; OK keeps
// everything, Cancel or a cancel input restores the data as last written.
class CSystemMode : public CBaseScenario {
 public:
  static constexpr int kRows = 5;
  static constexpr int kMaxOptions = 11;
  enum Row { kSpeedRow, kMusicRow, kVoiceRow, kEffectRow, kScreenEffectsRow };

  explicit CSystemMode(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CSystemMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

  // Option j of a volume row stands for 1000 j - 10000; a stored value shows as its option.
  static int VolumeOfOption(int option);
  static int OptionOfVolume(int volume);

 protected:
  void MakeFixedButtons(const ScreenPicture& picture);
  void MakeOptions(int row);
  void CheckSettings();
  // The first checked option of the row, or -1.
  int CheckedOption(int row);
  // Stores the volume of a row whose checked option changed and plays its sample.
  void FollowVolume(int row);
  void PlaySample(int row);
  void ApplyVolumes();

  int cancelled = 0;
  VRN::CLayerControlCompositor screen_;
  VRN::CLayerControlButton labels_[kRows];
  VRN::CLayerControlButton ok_;
  VRN::CLayerControlButton cancel_;
  COptionButton options_[kRows][kMaxOptions];
};

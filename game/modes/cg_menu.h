#pragma once

#include "engine/layers/layer_control_button.h"
#include "game/runtime/base_scenario.h"

// The gallery's first screen: one card per heroine, each opening her pages.
class CCGMenu : public CBaseScenario {
 public:
  static constexpr int kHeroines = 4;

  explicit CCGMenu(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CCGMenu() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

 protected:
  void OpenPages(int heroine);

  VRN::CLayerControlCompositor screen_;
  VRN::CLayerControlButton heroines_[kHeroines];
};

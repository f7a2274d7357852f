#pragma once

#include "game/runtime/base_scenario.h"

// The logos shown once at start: the rating board's (normal run only) and the
// maker's, three seconds each, then a fade to black.
class CTitleMode : public CBaseScenario {
 public:
  explicit CTitleMode(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CTitleMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

 private:
  void ShowLogo(const char* layer);
};

#pragma once

#include <windows.h>

#include <vector>

#include "engine/window/window.h"

namespace VRN {

class CScenario;

// A window that a scenario can be bound to; it refuses to close while that
// scenario's body runs. The binding runs both ways: the view lists its scenarios
// and each scenario lists its views; a view is in at most one scenario's list and
// a scenario in at most one view's list. The window layer keeps both ends
// (scenario_view_link.cpp).
class CView : public CWindow {
 public:
  CView() = default;
  ~CView() override;

  // The first bound scenario, or null.
  CScenario* GetScenario() const { return scenarios_.empty() ? nullptr : scenarios_.front(); }

  // While the bound scenario runs: asks it to abort, retries through a posted
  // WM_CLOSE and refuses. Otherwise unbinds it and accepts.
  int CanClose() override;

 private:
  friend class CScenario;
  void Unbind();

  CScenario* scenarioLink_ = nullptr;  // the scenario whose view list holds this view
  std::vector<CScenario*> scenarios_;
};

}  // namespace VRN

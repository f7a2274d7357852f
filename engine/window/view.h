#pragma once

#include <windows.h>

#include <vector>

namespace VRN {

class CScenario;

// A window that a scenario can be bound to. The binding runs both ways: the
// view lists its scenarios and each scenario lists its views; a view is in at
// most one scenario's list and a scenario in at most one view's list.
class CView {
 public:
  CView() = default;
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;
  virtual ~CView();

  HWND GetHandle() const { return handle_; }
  // The first bound scenario, or null.
  CScenario* GetScenario() const { return scenarios_.empty() ? nullptr : scenarios_.front(); }

 protected:
  HWND handle_ = nullptr;

 private:
  friend class CScenario;
  CScenario* scenarioLink_ = nullptr;  // the scenario whose view list holds this view
  std::vector<CScenario*> scenarios_;
};

}  // namespace VRN

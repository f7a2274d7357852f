#include "engine/window/view.h"

#include "engine/threads/scenario.h"

namespace VRN {

void CView::Unbind() {
  if (CScenario* scenario = GetScenario()) scenario->UnbindView(this);
  if (scenarioLink_) scenarioLink_->UnbindView(this);
}

CView::~CView() {
  Unbind();
  scenarioLink_ = nullptr;
  scenarios_.clear();
  CloseOwned();
}

int CView::CanClose() {
  CScenario* scenario = GetScenario();
  if (!scenario) return 1;
  // Its Finish may still read the binding: the view waits for that too.
  if (scenario->IsActive()) {
    scenario->Abort();
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    return 0;
  }
  Unbind();
  return 1;
}

}  // namespace VRN

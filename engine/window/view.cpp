#include "engine/window/view.h"

#include "engine/threads/scenario.h"

namespace VRN {

CView::~CView() {
  if (CScenario* scenario = GetScenario()) scenario->UnbindView(this);
  if (scenarioLink_) scenarioLink_->UnbindView(this);
}

}  // namespace VRN

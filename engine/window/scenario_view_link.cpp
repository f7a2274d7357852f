// The binding between scenarios and views, kept on the window's side: the view
// knows scenarios, a scenario knows its views only by address, so the members
// of CScenario that read or change a view live here.
#include <algorithm>

#include "engine/threads/scenario.h"
#include "engine/window/private_messages.h"
#include "engine/window/view.h"

namespace VRN {
namespace {

template <class T>
bool Contains(const std::vector<T*>& list, T* value) {
  return std::ranges::find(list, value) != list.end();
}

}  // namespace

void CScenario::BindView(CView* view) {
  if (!Contains(views_, view)) {
    if (view->scenarioLink_) std::erase(view->scenarioLink_->views_, view);
    views_.push_back(view);
    view->scenarioLink_ = this;
  }
  if (!Contains(view->scenarios_, this)) {
    if (viewLink_) std::erase(viewLink_->scenarios_, this);
    view->scenarios_.push_back(this);
    viewLink_ = view;
  }
}

void CScenario::UnbindView(CView* view) {
  if (Contains(views_, view)) {
    std::erase(views_, view);
    view->scenarioLink_ = nullptr;
  }
  if (Contains(view->scenarios_, this)) {
    std::erase(view->scenarios_, this);
    viewLink_ = nullptr;
  }
}

void CScenario::ReleaseView() {
  CView* view = FindView();
  if (view && view->scenarioLink_ == this && viewLink_ == view) UnbindView(view);
}

DWORD CScenario::FindViewThread() const {
  const CView* view = FindView();
  return view ? GetWindowThreadProcessId(view->GetHandle(), nullptr) : 0;
}

CWindowHandler* CScenario::FindFrameHandler() const {
  const CView* view = FindView();
  const HWND frame = view ? ::GetParent(view->GetHandle()) : nullptr;
  if (!frame) return nullptr;
  return reinterpret_cast<CWindowHandler*>(SendMessageA(frame, WM_HANDLER_REQUEST, kRequestObject, 0));
}

}  // namespace VRN

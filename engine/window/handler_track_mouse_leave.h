#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// Reports the pointer leaving the window (WM_MOUSELEAVE, once per stay) by
// looking at the pointer on a timer.
class CWindowHandlerTrackMouseLeave : public CWindowHandler {
 public:
  explicit CWindowHandlerTrackMouseLeave(CWindowHandler* parent) : CWindowHandler(parent) {}
  ~CWindowHandlerTrackMouseLeave() override { Release(); }

  virtual UINT GetPollInterval() { return 250; }

  void OnEnable() override;
  void OnDisable() override;
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnTimer(WPARAM wParam, LPARAM lParam) override;

 private:
  UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }

  UINT_PTR timer_ = 0;
  BOOL left_ = 0;
};

}  // namespace VRN

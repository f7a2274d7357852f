#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// Turns a clean press and release of one mouse button inside the client area
// into WM_LCLICK, WM_MCLICK or WM_RCLICK (wParam: press point; lParam: release point).
class CWindowHandlerSingleClick : public CWindowHandler {
 public:
  explicit CWindowHandlerSingleClick(CWindowHandler* parent);
  ~CWindowHandlerSingleClick() override { Release(); }

  void OnEnable() override { Reset(); }
  void OnDisable() override { Reset(); }
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMButtonDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMButtonUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam) override;

 private:
  enum Button { kLeft, kMiddle, kRight, kButtons };
  struct Press {
    BOOL down = 0;
    int x = -1;
    int y = -1;
  };

  void Reset();
  void Cancel();
  bool OtherPressInProgress(Button button) const;
  LRESULT ButtonDown(Button button, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ButtonUp(Button button, UINT message, WPARAM wParam, LPARAM lParam);

  Press presses_[kButtons];
};

}  // namespace VRN

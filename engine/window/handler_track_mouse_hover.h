#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// Reports the pointer resting (WM_MOUSEHOVER) and then moving away from where it
// rested (WM_MOUSEUNHOVER), with a one-shot timer restarted by every move.
class CWindowHandlerTrackMouseHover : public CWindowHandler {
 public:
  explicit CWindowHandlerTrackMouseHover(CWindowHandler* parent) : CWindowHandler(parent) {}
  ~CWindowHandlerTrackMouseHover() override { Release(); }

  virtual UINT GetHoverTime() { return GetDoubleClickTime(); }
  virtual int GetHoverWidth() { return GetSystemMetrics(SM_CXDOUBLECLK); }
  virtual int GetHoverHeight() { return GetSystemMetrics(SM_CYDOUBLECLK); }

  void OnEnable() override;
  void OnDisable() override;
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnTimer(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseUnhover(WPARAM wParam, LPARAM lParam) override;

  bool IsHovering() const { return hovering_ != 0; }

 private:
  static constexpr LONG kNoAnchor = static_cast<LONG>(0x80000000);
  UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }
  void StopTimer();
  void Reset();
  bool NearAnchor(POINT point);

  UINT_PTR timer_ = 0;
  BOOL hovering_ = 0;
  POINT anchor_{kNoAnchor, kNoAnchor};
};

}  // namespace VRN

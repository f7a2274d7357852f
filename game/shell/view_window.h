#pragma once

#include "engine/window/handler_mouse_move.h"
#include "engine/window/handler_set_cursor.h"
#include "engine/window/handler_single_click.h"
#include "engine/window/handler_track_mouse_hover.h"
#include "engine/window/handler_track_mouse_leave.h"
#include "engine/window/handler_view.h"
#include "engine/window/view.h"

// The child window that fills the frame: it carries the input handlers and the
// layer tree, and hides the pointer after 2.5 s at rest or when a key is typed.
class CViewWindow : public virtual VRN::CView {
 public:
  // The pointer counts as resting after 2.5 s within 8 pixels.
  class TWindowHandlerTrackMouseHover : public VRN::CWindowHandlerTrackMouseHover {
   public:
    using VRN::CWindowHandlerTrackMouseHover::CWindowHandlerTrackMouseHover;
    UINT GetHoverTime() override { return 2500; }
    int GetHoverWidth() override { return 8; }
    int GetHoverHeight() override { return 8; }
  };

  CViewWindow() = default;
  ~CViewWindow() override { CloseOwned(); }

  DWORD GetStyle() override { return WS_CHILD; }
  HBRUSH GetBackgroundBrush() override { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }
  LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnChar(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseUnhover(WPARAM wParam, LPARAM lParam) override;

 private:
  VRN::CWindowHandlerView viewHandler_{this};
  VRN::CWindowHandlerSingleClick singleClick_{this};
  VRN::CWindowHandlerTrackMouseLeave trackMouseLeave_{this};
  VRN::CWindowHandlerSetCursor setCursor_{this};
  VRN::CWindowHandlerMouseMove mouseMove_{this};
  TWindowHandlerTrackMouseHover trackMouseHover_{this};
};

// The viewer's top-level window: a 640 × 480 client painted from the viewport
// at the root of the layer tree. Closing it ends the message loop; while the
// show runs, the close first aborts it.
#pragma once

#include "engine/layers/layer_control_viewport.h"
#include "engine/window/view.h"

namespace layerview {

class ViewerWindow : public VRN::CView {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  ViewerWindow();
  ~ViewerWindow() override;

  // Creates, sizes, centres and shows the window with a black stage; false when it cannot.
  bool Open();
  VRN::CLayerControlViewport& Viewport() { return viewport_; }

  int KeepRunning() override { return 0; }
  LPCSTR GetTitle() override { return "layerview"; }
  DWORD GetStyle() override { return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; }
  HBRUSH GetBackgroundBrush() override { return nullptr; }

 private:
  VRN::CLayerControlViewport viewport_;
};

}  // namespace layerview

/*
 * Joins the viewport to the window as a handler; Open creates the window, then the 24-bit stage
 * image, and shows the window only when both are ready.
 */
#include "tools/layerview/viewer_window.h"

#include "engine/window/placement.h"

namespace layerview {

ViewerWindow::ViewerWindow() { AddHandler(&viewport_); }

ViewerWindow::~ViewerWindow() {
  viewport_.DetachLayer();
  CloseOwned();
}

bool ViewerWindow::Open() {
  if (!Create()) return false;
  if (!viewport_.CreateImage(kWidth, kHeight, 24)) return false;
  viewport_.Show(1, 1, 1, 1);
  VRN::SetClientSize(GetHandle(), kWidth, kHeight);
  VRN::CenterWindow(GetHandle());
  ShowWindow(GetHandle(), SW_SHOW);
  return true;
}

}  // namespace layerview

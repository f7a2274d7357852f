/*
 * An owned window that keeps refusing WM_CLOSE keeps CloseOwned looping, so Release and the
 * destructor wait on it.
 */
#include "engine/window/wnd.h"

namespace VRN {

int CWnd::Close() {
  if (!hwnd_ || !IsWindow(hwnd_)) return 0;
  if (!::SendMessageA(hwnd_, WM_CLOSE, 0, 0)) return 0;
  hwnd_ = nullptr;
  return 1;
}

void CWnd::CloseOwned() {
  if (!owns_) return;
  while (hwnd_ && IsWindow(hwnd_)) Close();
}

void CWnd::Release() {
  CloseOwned();
  owns_ = 1;
  hwnd_ = nullptr;
}

}  // namespace VRN

#include "game/shell/frame_window.h"

LRESULT CFrameWindow::OnClose(WPARAM wParam, LPARAM lParam) {
  SetMenu(hwnd_, nullptr);
  return PassOn(WM_CLOSE, wParam, lParam);
}

// The program's own icon, extracted once; the window class keeps the handle.
HICON CFrameWindow::GetIcon() {
  if (!icon_.GetHandle()) {
    char path[512] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    icon_.Extract(GetModuleHandleA(nullptr), path, 0);
  }
  return icon_.GetHandle();
}

#include "game/shell/frame_window.h"

#include "game/shell/desktop_preferences.h"
#include "game/shell/profile_location.h"

LRESULT CFrameWindow::OnClose(WPARAM wParam, LPARAM lParam) {
  NoteFullScreenAtClose(fullScreenChanger_.IsFullScreen());
  SetMenu(hwnd_, nullptr);
  return PassOn(WM_CLOSE, wParam, lParam);
}

// The program's own icon, extracted once; the window class keeps the handle.
// An installed program has it with the title's files, not beside itself.
HICON CFrameWindow::GetIcon() {
  if (!icon_.GetHandle()) {
    char path[VRN::kPathSize] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    icon_.Extract(GetModuleHandleA(nullptr), path, 0);
    if (const std::string folder = icon_.GetHandle() ? "" : TitleFolder(path); !folder.empty()) {
      char name[VRN::kPathSize], picture[VRN::kPathSize];
      VRN::JoinPath(picture, folder.c_str(), "\\", VRN::GetBaseNamePart(name, path), ".bmp");
      icon_.Extract(GetModuleHandleA(nullptr), picture, 0);
    }
  }
  return icon_.GetHandle();
}

#pragma once

#include "engine/window/handler_frame.h"
#include "engine/window/handler_full_screen_changer.h"
#include "engine/window/handler_hot_key_close.h"
#include "engine/window/menu.h"
#include "engine/window/window.h"

// The program's top-level window. Closing it ends the message loop; its child,
// the view window, is asked first through the frame handler.
class CFrameWindow : public VRN::CWindow {
 public:
  CFrameWindow() = default;
  ~CFrameWindow() override { CloseOwned(); }

  int KeepRunning() override { return 0; }
  // The menu is detached first: it belongs to the frame menu object, not to the window.
  LRESULT OnClose(WPARAM wParam, LPARAM lParam) override;
  DWORD GetStyle() override { return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; }
  HICON GetIcon() override;
  HBRUSH GetBackgroundBrush() override { return nullptr; }
  DWORD GetExStyle() override { return 0; }
  HWND GetParentWindow() override { return nullptr; }
  HMENU GetMenuHandle() override { return nullptr; }
  UINT GetClassStyle() override { return 0; }
  int GetClassExtra() override { return 0; }
  int GetWindowExtra() override { return 0; }
  LPCSTR GetMenuName() override { return nullptr; }
  HICON GetSmallIcon() override { return nullptr; }

 private:
  VRN::CIcon icon_;
  VRN::CWindowHandlerFullScreenChanger fullScreenChanger_{this};
  VRN::CWindowHandlerHotKeyClose hotKeyClose_{this};
  VRN::CWindowHandlerFrame frameHandler_{this};
};

// The frame's menu: empty, owned for the whole run.
class CFrameMenu : public VRN::CMenu {
 public:
  ~CFrameMenu() override = default;
};

#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// The root handler of a window: owns the window, describes its class and its
// creation through overridable operations, registers the class on demand and
// supplies the default processing at the end of every chain.
class CWindow : public CWindowHandler {
 public:
  CWindow() = default;
  ~CWindow() override;

  // Arguments left at their markers (null, 0, CW_USEDEFAULT) come from the operations below.
  // A named class is created and then subclassed.
  bool Create(LPCSTR className = nullptr, LPCSTR title = nullptr, HWND parent = nullptr, HMENU menu = nullptr,
              DWORD style = 0, DWORD exStyle = 0, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT,
              int width = CW_USEDEFAULT, int height = CW_USEDEFAULT);

  LRESULT DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual DWORD GetExStyle() { return 0; }
  virtual LPCSTR GetTitle() { return GetDefaultName(); }
  virtual DWORD GetStyle() { return 0x00CF0000; }  // WS_OVERLAPPEDWINDOW
  virtual int GetX() { return CW_USEDEFAULT; }
  virtual int GetY() { return CW_USEDEFAULT; }
  virtual int GetWidth() { return CW_USEDEFAULT; }
  virtual int GetHeight() { return CW_USEDEFAULT; }
  virtual HWND GetParentWindow() { return nullptr; }
  virtual HMENU GetMenuHandle() { return nullptr; }
  virtual UINT GetClassStyle() { return 0; }
  virtual int GetClassExtra() { return 0; }
  virtual int GetWindowExtra() { return 0; }
  virtual HICON GetIcon() { return LoadIconA(nullptr, IDI_APPLICATION); }
  virtual HCURSOR GetCursor() { return LoadCursorA(nullptr, IDC_ARROW); }
  virtual HBRUSH GetBackgroundBrush() { return reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)); }
  virtual LPCSTR GetMenuName() { return nullptr; }
  virtual LPCSTR GetWndClassName() { return GetDefaultName(); }
  virtual HICON GetSmallIcon() { return nullptr; }
  virtual LPCSTR GetDefaultName() { return "VRN::CWindow"; }

  WNDPROC GetPreviousWindowProc() const { return prevWndProc_; }

 private:
  WNDCLASSEXA DescribeClass();
  void Subclass(HWND window);

  WNDPROC prevWndProc_ = nullptr;
};

// Registers a window class; when an incompatible class of the same name exists,
// under a name derived from its differences. Answers the name used, or false.
bool RegisterWindowClass(const WNDCLASSEXA& description, char (&registeredName)[512]);

}  // namespace VRN

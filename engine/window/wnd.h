#pragma once

#include <windows.h>

namespace VRN {

// A window handle holder. An owning holder closes its window when it lets it go.
class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  ~CWnd() { Release(); }

  HWND GetHandle() const { return hwnd_; }
  BOOL Owns() const { return owns_; }

  // One attempt: sends WM_CLOSE when the window exists; an accepting answer
  // (non-zero) makes the holder forget the handle. Answers 1 then, else 0.
  int Close();
  // An owned window is asked to close until it accepts; the holder then owns nothing.
  void Release();
  LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(hwnd_, message, wParam, lParam);
  }

 protected:
  // Closes an owned window, asking until it is gone.
  void CloseOwned();

  BOOL owns_ = 1;
  HWND hwnd_ = nullptr;
};

}  // namespace VRN

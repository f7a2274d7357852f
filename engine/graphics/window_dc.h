// Holders of a window's device contexts, used by the viewport's paint handler.
#pragma once

#include <windows.h>

namespace VRN {

// The DC of a window's client area, released to the window on destruction.
class CWindowDC {
 public:
  CWindowDC() = default;
  explicit CWindowDC(HWND window) { Get(window); }
  CWindowDC(const CWindowDC&) = delete;
  CWindowDC& operator=(const CWindowDC&) = delete;
  ~CWindowDC() { Release(); }

  HDC Get(HWND window);
  int Release();

  int ownsDC = 1;
  HDC hdc = nullptr;
  HWND window = kNoWindow;

  static inline const HWND kNoWindow = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
};

// The DC of a paint: taken only when the window has something to paint, ended
// only while the window still exists.
class CPaintDC {
 public:
  CPaintDC() = default;
  explicit CPaintDC(HWND window) { Begin(window); }
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  ~CPaintDC() { End(); }

  HDC Begin(HWND window);
  void End();

  int ownsDC = 1;
  HDC hdc = nullptr;
  HWND window = nullptr;
  BOOL painting = FALSE;
  PAINTSTRUCT paint = {};
};

}  // namespace VRN

#pragma once

#include <windows.h>

namespace VRN {

// An owned menu handle.
class CMenu {
 public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  virtual ~CMenu() { Release(); }

  // Replaces an owned menu with a new, empty one.
  HMENU Create();
  void Release();
  HMENU GetHandle() const { return menu_; }

 private:
  BOOL owns_ = 1;
  HMENU menu_ = nullptr;
};

// An icon handle holder. An extracted icon is handed to a window class, so the
// holder does not own it.
class CIcon {
 public:
  CIcon() = default;
  CIcon(const CIcon&) = delete;
  CIcon& operator=(const CIcon&) = delete;
  ~CIcon() { Release(); }

  HICON Extract(HINSTANCE instance, LPCSTR file, UINT index);
  void Release();
  HICON GetHandle() const { return icon_; }

 private:
  BOOL owns_ = 1;
  HICON icon_ = nullptr;
};

}  // namespace VRN

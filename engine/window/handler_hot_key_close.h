#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// Shift+Escape closes the window (and so the program, on the frame).
class CWindowHandlerHotKeyClose : public CWindowHandler {
 public:
  explicit CWindowHandlerHotKeyClose(CWindowHandler* parent);
  ~CWindowHandlerHotKeyClose() override;

  int PreTranslateMessage(MSG* message) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL ownsTable_ = 1;
  HACCEL table_ = nullptr;
};

}  // namespace VRN

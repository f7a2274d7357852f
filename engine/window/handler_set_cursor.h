#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// The pointer's shape over the window's client area; a null cursor hides it.
class CWindowHandlerSetCursor : public CWindowHandler {
 public:
  explicit CWindowHandlerSetCursor(CWindowHandler* parent);
  ~CWindowHandlerSetCursor() override { Release(); }

  // Stores the cursor and asks the window for its pointer shape at once.
  HCURSOR SetCursorHandle(HCURSOR cursor);
  HCURSOR GetCursorHandle() const { return cursor_; }

  void OnEnable() override { AskForCursor(); }
  void OnDisable() override { AskForCursor(); }
  LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam) override;

 private:
  void AskForCursor() const;

  HCURSOR cursor_ = nullptr;
};

}  // namespace VRN

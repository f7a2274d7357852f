#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// The frame's relay to its child windows: close requests, size, activation,
// keys (posted, so that the loop translates them for the child) and palette.
class CWindowHandlerFrame : public CWindowHandler {
 public:
  explicit CWindowHandlerFrame(CWindowHandler* parent) : CWindowHandler(parent) {}
  ~CWindowHandlerFrame() override { Release(); }

  int CanClose() override;
  LRESULT OnSize(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnActivate(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSysChar(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSysKeyUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaletteIsChanging(WPARAM wParam, LPARAM lParam) override;

 private:
  template <class Action>
  void ForEachChild(Action action) const;
  LRESULT RelayPosted(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT RelaySent(UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace VRN

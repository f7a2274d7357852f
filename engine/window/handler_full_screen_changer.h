#pragma once

#include "engine/devices/direct_draw.h"
#include "engine/window/window_handler.h"

namespace VRN {

// Switches the frame window between a window and full screen: the display goes
// into a 640 x 480 mode (through DirectDraw, or the display settings without it)
// and the window is maximised with its frame outside the screen. Alt+Enter and F4
// toggle; activating another program's window leaves full screen.
class CWindowHandlerFullScreenChanger : public CWindowHandler {
 public:
  // A zero field stands for the current value; the table ends with an all-zero entry.
  struct DisplayMode {
    LONG width;
    LONG height;
    WORD bitsPerPixel;
    WORD refreshRate;
  };
  static_assert(sizeof(DisplayMode) == 12);
  static constexpr WORD kToggleCommand = 0x0100;

  explicit CWindowHandlerFullScreenChanger(CWindowHandler* parent = nullptr);
  ~CWindowHandlerFullScreenChanger() override;

  // True when the requested state was reached.
  bool SetFullScreen(bool on);
  bool IsFullScreen() const { return fullScreen_ != 0; }
  virtual const DisplayMode* GetDisplayModes();

  void OnEnable() override;
  void OnDisable() override;
  int PreTranslateMessage(MSG* message) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnActivate(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnEnterMenuLoop(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam) override;

 private:
  struct Metrics;
  Metrics ReadMetrics() const;
  DisplayMode CurrentMode();
  DisplayMode TryMode(const DisplayMode& mode);
  bool EnterFullScreen();
  bool LeaveFullScreen();

  BOOL fullScreen_ = 0;
  CDirectDraw directDraw_;
  BOOL ownsTable_ = 1;
  HACCEL table_ = nullptr;
};

}  // namespace VRN

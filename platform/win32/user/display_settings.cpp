// The display-settings path of full screen, over the backend's display modes.
#include <windows.h>

#include "platform/backend/backend.h"

// A null mode ends full screen by restoring the display; otherwise the request is laid over the
// current mode and tried.
LONG WINAPI ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD) {
  backend::DisplayModes& displays = backend::Current().Displays();
  if (!mode) {
    displays.Restore();
    return DISP_CHANGE_SUCCESSFUL;
  }
  backend::DisplayMode wanted = displays.Current();
  // Only fields flagged in dmFields are taken. A request with just width and height thus keeps the
  // current colour depth and refresh rate.
  const auto take = [&](DWORD field, DWORD value, int& into) {
    if (mode->dmFields & field) into = static_cast<int>(value);
  };
  take(DM_PELSWIDTH, mode->dmPelsWidth, wanted.width);
  take(DM_PELSHEIGHT, mode->dmPelsHeight, wanted.height);
  take(DM_BITSPERPEL, mode->dmBitsPerPel, wanted.bitsPerPixel);
  take(DM_DISPLAYFREQUENCY, mode->dmDisplayFrequency, wanted.refreshRate);
  return displays.Set(wanted) ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}

// The device context is ignored: the answers describe the current display mode, and an index not
// listed gives 0.
int WINAPI GetDeviceCaps(HDC, int index) {
  const backend::DisplayMode mode = backend::Current().Displays().Current();
  switch (index) {
    case HORZRES:
      return mode.width;
    case VERTRES:
      return mode.height;
    case BITSPIXEL:
      return mode.bitsPerPixel;
    case VREFRESH:
      return mode.refreshRate;
  }
  return 0;
}

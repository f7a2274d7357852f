// Desktop metrics: the screen and work area come from the backend.
#include "platform/backend/backend.h"
#include "platform/win32/kernel/errors.h"

namespace {

// In pixels, the same for width and height.
constexpr int kDoubleClickSize = 4;
constexpr UINT kDoubleClickTime = 500;
constexpr int kIconSize = 32;
constexpr int kSmallIconSize = 16;

}  // namespace

// Answers only the work area query; any other action, or a null destination, fails with
// ERROR_INVALID_PARAMETER.
BOOL WINAPI SystemParametersInfoA(UINT action, UINT, PVOID value, UINT) {
  if (action != SPI_GETWORKAREA || !value) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
  *static_cast<RECT*>(value) = backend::Current().WorkArea();
  return TRUE;
}

// An unlisted index gives 0, which a caller cannot tell from a metric that is really 0, such as
// the menu height.
int WINAPI GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    // The full-screen client size equals the whole screen and does not leave out what the work
    // area does.
    case SM_CXFULLSCREEN: return backend::Current().ScreenSize().cx;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN: return backend::Current().ScreenSize().cy;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickSize;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kIconSize;
    case SM_CXSMICON:
    case SM_CYSMICON: return kSmallIconSize;
    case SM_CYMENU: return 0;  // menus have no bar here
    case SM_MOUSEPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
  }
  return 0;
}

UINT WINAPI GetDoubleClickTime() { return kDoubleClickTime; }

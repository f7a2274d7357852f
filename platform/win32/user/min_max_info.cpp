/*
 * Works out how large a window may be and where it goes when maximised. Default limits are sent to
 * the window to edit, and its answer is compared with them: a size or position still at its
 * default is replaced by that of the area its style maximises into. The tracking maximum is raised
 * last, so it is never below the minimum.
 */
#include "platform/win32/user/min_max_info.h"

#include <algorithm>

#include "platform/backend/backend.h"

namespace win32::user {
namespace {

// There is no non-client area: nothing overhangs the screen when maximised.
MINMAXINFO Defaults(SIZE screen) {
  MINMAXINFO info{};
  info.ptMaxSize = POINT{screen.cx, screen.cy};
  info.ptMaxPosition = POINT{0, 0};
  info.ptMinTrackSize = POINT{0, 0};
  info.ptMaxTrackSize = POINT{screen.cx, screen.cy};
  return info;
}

RECT MaximizingArea(DWORD style, SIZE screen) {
  // WS_CAPTION is two bits, so both must be set; a border alone is no caption.
  const bool overlapped = (style & WS_CAPTION) == WS_CAPTION || !(style & (WS_CHILD | WS_POPUP));
  if ((style & WS_MAXIMIZEBOX) && overlapped) return backend::Current().WorkArea();
  return RECT{0, 0, screen.cx, screen.cy};
}

}  // namespace

MINMAXINFO QueryMinMaxInfo(HWND window) {
  const SIZE screen = backend::Current().ScreenSize();
  const MINMAXINFO defaults = Defaults(screen);
  MINMAXINFO info = defaults;
  SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const RECT area = MaximizingArea(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), screen);
  // An answer equal to the default counts as untouched: on a 1920x1080 screen with a 1920x1040
  // work area, 1920x1080 becomes 1920x1040.
  if (info.ptMaxSize.x == defaults.ptMaxSize.x && info.ptMaxSize.y == defaults.ptMaxSize.y)
    info.ptMaxSize = POINT{area.right - area.left, area.bottom - area.top};
  if (info.ptMaxPosition.x == defaults.ptMaxPosition.x && info.ptMaxPosition.y == defaults.ptMaxPosition.y)
    info.ptMaxPosition = POINT{area.left, area.top};
  info.ptMaxTrackSize.x = std::max(info.ptMaxTrackSize.x, info.ptMinTrackSize.x);
  info.ptMaxTrackSize.y = std::max(info.ptMaxTrackSize.y, info.ptMinTrackSize.y);
  return info;
}

bool KeepsTrackingLimits(DWORD style) { return (style & WS_THICKFRAME) || !(style & (WS_CHILD | WS_POPUP)); }

}  // namespace win32::user

/*
 * Toggles the window between normal and full screen from accelerator keys. A key press becomes a
 * WM_COMMAND, which leads through SetFullScreen to EnterFullScreen or LeaveFullScreen. Both use
 * DirectDraw if OnEnable obtained it, and the Windows display settings otherwise. The flag
 * fullScreen_ ties the parts together: while it is set, the size and menu handlers place the
 * window so that its frame lies off the screen.
 */
#include "engine/window/handler_full_screen_changer.h"

#include "engine/devices/device_creation.h"

namespace VRN {
namespace {

// Order is preference: 24 bits are tried first, 15 last. The zero refresh rate accepts the current
// one, and the last entry stops the loops in EnterFullScreen.
constexpr CWindowHandlerFullScreenChanger::DisplayMode kDisplayModes[] = {
    {640, 480, 24, 0}, {640, 480, 32, 0}, {640, 480, 16, 0}, {640, 480, 15, 0}, {0, 0, 0, 0}};

constexpr DWORD kExclusiveLevel = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_NOWINDOWCHANGES;
// Larger than the full-screen window, so that Windows cuts the size down to the ptMaxTrackSize
// given by OnGetMinMaxInfo.
constexpr int kUnbounded = 0x7FFF;

bool IsEnd(const CWindowHandlerFullScreenChanger::DisplayMode& mode) {
  return mode.width == 0 && mode.height == 0 && mode.bitsPerPixel == 0 && mode.refreshRate == 0;
}

// The entry with its zero fields taken from `current`.
CWindowHandlerFullScreenChanger::DisplayMode Completed(const CWindowHandlerFullScreenChanger::DisplayMode& entry,
                                                       const CWindowHandlerFullScreenChanger::DisplayMode& current) {
  return {entry.width ? entry.width : current.width, entry.height ? entry.height : current.height,
          entry.bitsPerPixel ? entry.bitsPerPixel : current.bitsPerPixel,
          entry.refreshRate ? entry.refreshRate : current.refreshRate};
}

bool SameMode(const CWindowHandlerFullScreenChanger::DisplayMode& a,
              const CWindowHandlerFullScreenChanger::DisplayMode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
         a.refreshRate == b.refreshRate;
}

}  // namespace

// Metrics that do not apply to the window's style count as 0.
struct CWindowHandlerFullScreenChanger::Metrics {
  int screenWidth, screenHeight, caption, menu, frameWidth, frameHeight, borderWidth, borderHeight;
};

CWindowHandlerFullScreenChanger::CWindowHandlerFullScreenChanger(CWindowHandler* parent) : CWindowHandler(parent) {
  ACCEL keys[] = {{FVIRTKEY | FNOINVERT | FALT, VK_RETURN, kToggleCommand},
                  {FVIRTKEY | FNOINVERT, VK_F4, kToggleCommand},
                  {FVIRTKEY | FNOINVERT, VK_F11, kToggleCommand}};
  table_ = CreateAcceleratorTableA(keys, 3);
}

CWindowHandlerFullScreenChanger::~CWindowHandlerFullScreenChanger() {
  // Called here rather than left to the base class, because virtual calls made during this
  // destructor still reach this class's overrides. The table goes afterwards.
  Release();
  if (ownsTable_ && table_) DestroyAcceleratorTable(table_);
}

const CWindowHandlerFullScreenChanger::DisplayMode* CWindowHandlerFullScreenChanger::GetDisplayModes() {
  return kDisplayModes;
}

CWindowHandlerFullScreenChanger::Metrics CWindowHandlerFullScreenChanger::ReadMetrics() const {
  const auto style = static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE));
  const HMENU menu = GetMenu(hwnd_);
  const bool border = (style & WS_BORDER) != 0;
  // WS_CAPTION consists of two bits, one of them WS_BORDER, so only a comparison with the whole
  // mask proves a caption. A menu without items counts as no menu row.
  return {GetSystemMetrics(SM_CXSCREEN),
          GetSystemMetrics(SM_CYSCREEN),
          (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0,
          menu && GetMenuItemCount(menu) > 0 ? GetSystemMetrics(SM_CYMENU) : 0,
          GetSystemMetrics(SM_CXFRAME),
          GetSystemMetrics(SM_CYFRAME),
          border ? GetSystemMetrics(SM_CXBORDER) : 0,
          border ? GetSystemMetrics(SM_CYBORDER) : 0};
}

void CWindowHandlerFullScreenChanger::OnEnable() {
  fullScreen_ = 0;
  if (!directDraw_.IsEmpty()) return;
  LPDIRECTDRAW created = nullptr;
  // On failure directDraw_ stays empty, and that emptiness is what sends the other methods to the
  // display settings.
  if (SUCCEEDED(CreateDirectDraw(nullptr, &created, nullptr))) {
    directDraw_.Attach(created);
    directDraw_.SetCooperativeLevel(hwnd_, DDSCL_NORMAL);
  }
}

void CWindowHandlerFullScreenChanger::OnDisable() {
  // Must come before the release, as LeaveFullScreen restores the mode through directDraw_.
  if (fullScreen_) SetFullScreen(false);
  if (!directDraw_.IsEmpty()) directDraw_.Release();
}

int CWindowHandlerFullScreenChanger::PreTranslateMessage(MSG* message) {
  // For a matching key Windows sends WM_COMMAND directly, so OnCommand has run by the time this
  // returns nonzero.
  return TranslateAcceleratorA(message->hwnd, table_, message);
}

LRESULT CWindowHandlerFullScreenChanger::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A high word of 1 marks an accelerator; a menu item with the same identifier has 0 there and is
  // passed on.
  if (HIWORD(wParam) == 1 && LOWORD(wParam) == kToggleCommand) {
    SetFullScreen(!fullScreen_);
    return 0;
  }
  return PassOn(WM_COMMAND, wParam, lParam);
}

// Another program's window coming forward ends full screen.
LRESULT CWindowHandlerFullScreenChanger::OnActivate(WPARAM wParam, LPARAM lParam) {
  const auto other = reinterpret_cast<HWND>(lParam);
  DWORD ourProcess = 0, otherProcess = 0;
  GetWindowThreadProcessId(hwnd_, &ourProcess);
  // The comma expression fills otherProcess before comparing it. A null handle counts as foreign,
  // while a window of this process, such as a dialog, leaves full screen on.
  const bool foreign = !other || (GetWindowThreadProcessId(other, &otherProcess), otherProcess != ourProcess);
  if (LOWORD(wParam) == WA_INACTIVE && foreign && fullScreen_) SetFullScreen(false);
  return PassOn(WM_ACTIVATE, wParam, lParam);
}

LRESULT CWindowHandlerFullScreenChanger::OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam) {
  if (fullScreen_) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const Metrics m = ReadMetrics();
    // With a 640 x 480 screen, frame 4, border 1, caption 20 and menu 20, the position is (-3,
    // -43) and the size 646 x 526. The window then reaches 3 pixels past the left, right and
    // bottom edges, and 43 above the top, which hides caption and menu.
    info->ptMaxPosition = {m.borderWidth - m.frameWidth, m.borderHeight - m.frameHeight - m.menu - m.caption};
    info->ptMaxSize = {m.screenWidth + 2 * (m.frameWidth - m.borderWidth),
                       m.screenHeight + m.menu + 2 * m.frameHeight + m.caption - 2 * m.borderHeight};
    info->ptMaxTrackSize = info->ptMaxSize;
  }
  return PassOn(WM_GETMINMAXINFO, wParam, lParam);
}

// With a menu open the caption and menu come into view.
LRESULT CWindowHandlerFullScreenChanger::OnEnterMenuLoop(WPARAM wParam, LPARAM lParam) {
  if (fullScreen_) {
    const Metrics m = ReadMetrics();
    // Leaves out the caption and menu heights from the upward shift: with the same numbers the top
    // moves from -43 to -3.
    SetWindowPos(hwnd_, nullptr, m.borderWidth - m.frameWidth, m.borderHeight - m.frameHeight, kUnbounded, kUnbounded,
                 SWP_NOZORDER);
  }
  return PassOn(WM_ENTERMENULOOP, wParam, lParam);
}

LRESULT CWindowHandlerFullScreenChanger::OnExitMenuLoop(WPARAM wParam, LPARAM lParam) {
  if (fullScreen_) {
    const Metrics m = ReadMetrics();
    SetWindowPos(hwnd_, nullptr, m.borderWidth - m.frameWidth, m.borderHeight - m.frameHeight - m.menu - m.caption,
                 kUnbounded, kUnbounded, SWP_NOZORDER);
  }
  return PassOn(WM_EXITMENULOOP, wParam, lParam);
}

bool CWindowHandlerFullScreenChanger::SetFullScreen(bool on) { return on ? EnterFullScreen() : LeaveFullScreen(); }

CWindowHandlerFullScreenChanger::DisplayMode CWindowHandlerFullScreenChanger::CurrentMode() {
  if (!directDraw_.IsEmpty()) {
    DDSURFACEDESC mode{};
    mode.dwSize = sizeof mode;
    // The all-zero mode returned on failure matches no entry of kDisplayModes, since each
    // completed entry has a width.
    if (FAILED(directDraw_.GetDisplayMode(&mode))) return {};
    return {static_cast<LONG>(mode.dwWidth), static_cast<LONG>(mode.dwHeight),
            static_cast<WORD>(mode.ddpfPixelFormat.dwRGBBitCount), static_cast<WORD>(mode.dwRefreshRate)};
  }
  const HDC screen = GetDC(nullptr);
  const DisplayMode mode{GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES),
                         static_cast<WORD>(GetDeviceCaps(screen, BITSPIXEL)),
                         static_cast<WORD>(GetDeviceCaps(screen, VREFRESH))};
  ReleaseDC(nullptr, screen);
  return mode;
}

// Asks for one mode and answers the mode in force afterwards.
CWindowHandlerFullScreenChanger::DisplayMode CWindowHandlerFullScreenChanger::TryMode(const DisplayMode& mode) {
  if (!directDraw_.IsEmpty()) {
    // The exclusive level is held only for the mode change; the window then goes back to normal
    // cooperation. The results of these calls are not examined, because the mode read back
    // afterwards decides.
    directDraw_.SetCooperativeLevel(hwnd_, kExclusiveLevel);
    directDraw_.SetDisplayMode(static_cast<DWORD>(mode.width), static_cast<DWORD>(mode.height), mode.bitsPerPixel);
    directDraw_.SetCooperativeLevel(hwnd_, DDSCL_NORMAL);
    return CurrentMode();
  }
  DEVMODEA record{};
  record.dmSize = sizeof record;
  record.dmPelsWidth = static_cast<DWORD>(mode.width);
  record.dmPelsHeight = static_cast<DWORD>(mode.height);
  record.dmBitsPerPel = mode.bitsPerPixel;
  record.dmDisplayFrequency = mode.refreshRate;
  // Only nonzero fields are flagged, so a zero leaves that setting out of the request.
  record.dmFields = (mode.width ? DM_PELSWIDTH : 0) | (mode.height ? DM_PELSHEIGHT : 0) |
                    (mode.bitsPerPixel ? DM_BITSPERPEL : 0) | (mode.refreshRate ? DM_DISPLAYFREQUENCY : 0);
  ChangeDisplaySettingsA(&record, CDS_FULLSCREEN);
  return CurrentMode();
}

// An acceptable current mode is kept; otherwise the table is tried in order, each
// entry completed from the mode in force when it is tried.
bool CWindowHandlerFullScreenChanger::EnterFullScreen() {
  // Set before the window is maximised, because ShowWindow makes Windows ask for the bounds and
  // OnGetMinMaxInfo supplies them only while this flag is set.
  fullScreen_ = 1;
  const DisplayMode* modes = GetDisplayModes();
  const DisplayMode current = CurrentMode();
  for (const DisplayMode* entry = modes; !IsEnd(*entry); ++entry) {
    // At 640 x 480, 16 bits and 60 Hz, the first two entries complete to 24 and 32 bits and
    // differ; the third matches, so the display is not switched.
    if (SameMode(Completed(*entry, current), current)) {
      ShowWindow(hwnd_, SW_SHOWMAXIMIZED);
      return true;
    }
  }
  for (const DisplayMode* entry = modes; !IsEnd(*entry); ++entry) {
    const DisplayMode wanted = Completed(*entry, CurrentMode());
    if (SameMode(TryMode(wanted), wanted)) {
      ShowWindow(hwnd_, SW_SHOWMAXIMIZED);
      return true;
    }
  }
  // No entry took effect: this clears the flag, restores the display and shows the window at
  // normal size.
  LeaveFullScreen();
  return false;
}

bool CWindowHandlerFullScreenChanger::LeaveFullScreen() {
  // Cleared before ShowWindow, so that OnGetMinMaxInfo no longer imposes the full-screen bounds.
  fullScreen_ = 0;
  if (!directDraw_.IsEmpty()) {
    directDraw_.SetCooperativeLevel(hwnd_, kExclusiveLevel);
    // The result is kept until the end, so the cooperative level and the window are put back even
    // if restoring fails.
    const HRESULT restored = directDraw_.RestoreDisplayMode();
    directDraw_.SetCooperativeLevel(hwnd_, DDSCL_NORMAL);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    return SUCCEEDED(restored);
  }
  // A null record with no flags returns the display to the settings stored in the registry.
  const LONG result = ChangeDisplaySettingsA(nullptr, 0);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  return result == DISP_CHANGE_SUCCESSFUL;
}

}  // namespace VRN

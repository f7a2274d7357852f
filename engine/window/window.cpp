/*
 * Creates a window for a handler tree and ties the two together. Create gathers class and creation
 * data from the virtual operations, lets the tree alter the record, and calls CreateWindowExA. For
 * a class registered here, WindowProcedure binds the object during WM_CREATE; a window of a named
 * class is bound afterwards by Subclass. Messages no handler keeps end in DefaultWindowProc, which
 * uses the replaced procedure if there is one.
 */
#include "engine/window/window.h"

#include <cstdio>
#include <cstring>

#include "engine/files/cp932.h"

namespace VRN {
namespace {

bool SameText(LPCSTR a, LPCSTR b) { return (!a && !b) || (a && b && std::strcmp(a, b) == 0); }

// Texts are compared by content, not by pointer, and the class name without regard to case, as
// Windows treats class names.
bool SameClass(const WNDCLASSEXA& a, const WNDCLASSEXA& b) {
  return a.cbSize == b.cbSize && a.style == b.style && a.lpfnWndProc == b.lpfnWndProc && a.cbClsExtra == b.cbClsExtra &&
         a.cbWndExtra == b.cbWndExtra && a.hInstance == b.hInstance && a.hIcon == b.hIcon && a.hCursor == b.hCursor &&
         a.hbrBackground == b.hbrBackground && SameText(a.lpszMenuName, b.lpszMenuName) &&
         Cp932CompareNoCase(a.lpszClassName, b.lpszClassName) == 0 && a.hIconSm == b.hIconSm;
}

unsigned long Hex(const void* handle) { return static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(handle)); }

}  // namespace

bool RegisterWindowClass(const WNDCLASSEXA& description, char (&registeredName)[512]) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  WNDCLASSEXA wanted = description;
  if (GetClassInfoExA(wanted.hInstance, wanted.lpszClassName, &existing)) {
    // A caller that asks for no small icon accepts an existing class whatever small icon it
    // reports.
    if (!wanted.hIconSm) existing.hIconSm = nullptr;
    if (SameClass(existing, wanted)) {
      std::snprintf(registeredName, sizeof registeredName, "%s", wanted.lpszClassName);
      return true;
    }
    char derived[512];
    // Style and handles are written in hex after the name, so a class "A" with style 3 becomes
    // "A:", the instance, ":3:" and the other handles.
    const int length = std::snprintf(derived, sizeof derived, "%s:%lx:%x:%lx:%lx:%lx:%lx", wanted.lpszClassName,
                                     Hex(wanted.hInstance), wanted.style, Hex(wanted.hCursor),
                                     Hex(wanted.hbrBackground), Hex(wanted.hIcon), Hex(wanted.hIconSm));
    // snprintf answers the length it needed, so 512 or more means the name was cut; a cut name is
    // not registered.
    if (length < 0 || length >= static_cast<int>(sizeof derived)) return false;
    wanted.lpszClassName = derived;
    if (!RegisterClassExA(&wanted)) return false;
    std::snprintf(registeredName, sizeof registeredName, "%s", derived);
    return true;
  }
  if (!RegisterClassExA(&wanted)) return false;
  std::snprintf(registeredName, sizeof registeredName, "%s", wanted.lpszClassName);
  return true;
}

CWindow::~CWindow() {
  CloseOwned();
  // With hwnd_ null, the Release in the base destructor sees no window on another thread and works
  // on the tree directly.
  owns_ = 1;
  hwnd_ = nullptr;
  prevWndProc_ = nullptr;
}

WNDCLASSEXA CWindow::DescribeClass() {
  WNDCLASSEXA description{};
  description.cbSize = sizeof description;
  description.style = GetClassStyle();
  description.lpfnWndProc = &CWindowHandler::WindowProcedure;
  description.cbClsExtra = GetClassExtra();
  description.cbWndExtra = GetWindowExtra();
  description.hInstance = GetModuleHandleA(nullptr);
  description.hIcon = GetIcon();
  description.hCursor = GetCursor();
  description.hbrBackground = GetBackgroundBrush();
  description.lpszMenuName = GetMenuName();
  description.lpszClassName = GetWndClassName();
  description.hIconSm = GetSmallIcon();
  return description;
}

bool CWindow::Create(LPCSTR className, LPCSTR title, HWND parent, HMENU menu, DWORD style, DWORD exStyle, int x, int y,
                     int width, int height) {
  // An object can be used for Create again; whatever it held before is dropped first.
  CloseOwned();
  owns_ = 1;
  hwnd_ = nullptr;
  prevWndProc_ = nullptr;
  char registered[512];
  const bool namedClass = className != nullptr;
  if (!namedClass) {
    if (!RegisterWindowClass(DescribeClass(), registered)) return false;
    className = registered;
  }
  CREATESTRUCTA record{};
  // WindowProcedure casts this void pointer back to CWindowHandler, so exactly that base pointer
  // must go in.
  record.lpCreateParams = static_cast<CWindowHandler*>(this);
  record.hInstance = GetModuleHandleA(nullptr);
  record.hMenu = menu ? menu : GetMenuHandle();
  record.hwndParent = parent ? parent : GetParentWindow();
  record.cy = height != CW_USEDEFAULT ? height : GetHeight();
  record.cx = width != CW_USEDEFAULT ? width : GetWidth();
  record.y = y != CW_USEDEFAULT ? y : GetY();
  record.x = x != CW_USEDEFAULT ? x : GetX();
  // Zero is the marker, so a caller cannot ask for style 0 by argument; GetStyle then decides.
  record.style = static_cast<LONG>(style ? style : GetStyle());
  record.lpszName = title ? title : GetTitle();
  record.lpszClass = className;
  record.dwExStyle = exStyle ? exStyle : GetExStyle();
  // Comes after all defaults are filled in, so the handlers see and can change the final values.
  PreCreateTree(record);
  const HWND window = CreateWindowExA(record.dwExStyle, record.lpszClass, record.lpszName,
                                      static_cast<DWORD>(record.style), record.x, record.y, record.cx, record.cy,
                                      record.hwndParent, record.hMenu, record.hInstance, record.lpCreateParams);
  if (window && namedClass) Subclass(window);
  // Tests hwnd_ and not the returned handle, since a handler may have closed the window while it
  // was being created.
  return hwnd_ && IsWindow(hwnd_);
}

// A window of a foreign class gets the engine's procedure in front of its own.
void CWindow::Subclass(HWND window) {
  if (GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CWindowHandler::WindowProcedure))
    return;  // the named class is the engine's own: the window is bound already
  prevWndProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWindowHandler::WindowProcedure)));
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<CWindowHandler*>(this)));
  // Must be set before WindowCreated, which hands hwnd_ to the children.
  hwnd_ = window;
  WindowCreated();
}

LRESULT CWindow::DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The earlier procedure may be a handle and not a plain address, so it is called through
  // CallWindowProcA.
  if (prevWndProc_) return CallWindowProcA(prevWndProc_, hwnd_, message, wParam, lParam);
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

}  // namespace VRN

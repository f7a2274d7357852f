// Window classes: per module, names without regard to case; the system's own
// classes are found from any module.
#include <strings.h>

#include <algorithm>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

namespace {

// Keeps the table of window classes that the desktop record holds, and answers class lookups for
// window creation. Registration copies the caller's description into a shared record through
// MakeClass, and windows then hold that record. Lookups go through FindClass, which adds the
// built-in class on first use and prefers a module's own class to a system one. FindClass takes no
// lock itself, so its callers hold UserLock for as long as they use the list. Names are strings
// throughout: a pointer value up to 0xFFFF, null included, counts as an atom and is refused.
bool IsAtom(LPCSTR name) { return reinterpret_cast<UINT_PTR>(name) <= 0xFFFF; }

std::shared_ptr<WindowClass> MakeClass(const WNDCLASSEXA& description, bool system) {
  auto made = std::make_shared<WindowClass>();
  made->description = description;
  made->description.cbSize = sizeof(WNDCLASSEXA);
  made->name = description.lpszClassName;
  // Points into the record's own string, so the caller may free its name after registering. The
  // record is shared rather than copied, as a copy's pointer would still lead to the first
  // record's string.
  made->description.lpszClassName = made->name.c_str();
  if (description.lpszMenuName && !IsAtom(description.lpszMenuName)) {
    made->menuName = description.lpszMenuName;
    made->description.lpszMenuName = made->menuName.c_str();
  }
  made->system = system;
  return made;
}

LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

void AddSystemClasses(Desktop& desktop) {
  static bool added = false;
  if (added) return;
  added = true;
  WNDCLASSEXA staticClass{};
  staticClass.lpfnWndProc = StaticProcedure;
  staticClass.lpszClassName = WC_STATICA;
  staticClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  desktop.classes.push_back(MakeClass(staticClass, true));
}

}  // namespace

namespace win32::user {

std::shared_ptr<WindowClass> FindClass(HINSTANCE instance, LPCSTR name) {
  if (!name || IsAtom(name)) return nullptr;
  Desktop& desktop = TheDesktop();
  // Must come before the loop, since it may append to the list being walked.
  AddSystemClasses(desktop);
  std::shared_ptr<WindowClass> system;
  for (auto& candidate : desktop.classes) {
    if (strcasecmp(candidate->name.c_str(), name) != 0) continue;
    // A system match is only remembered while the search goes on, so a module's class of the same
    // name wins wherever it stands.
    if (candidate->system)
      system = candidate;
    else if (candidate->description.hInstance == instance)
      return candidate;
  }
  return system;
}

}  // namespace win32::user

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXA) || !windowClass->lpszClassName ||
      IsAtom(windowClass->lpszClassName) || !windowClass->lpfnWndProc)
    return Fail(ERROR_INVALID_PARAMETER, ATOM{0});
  std::lock_guard guard(UserLock());
  auto existing = FindClass(windowClass->hInstance, windowClass->lpszClassName);
  // A system class does not block the name; the new class then hides it for this module.
  if (existing && !existing->system) return Fail(ERROR_CLASS_ALREADY_EXISTS, ATOM{0});
  auto& classes = TheDesktop().classes;
  classes.push_back(MakeClass(*windowClass, false));
  return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA windowClass) {
  if (!windowClass) return Fail(ERROR_INVALID_PARAMETER, FALSE);
  std::lock_guard guard(UserLock());
  auto found = FindClass(instance, className);
  if (!found) return Fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
  // The caller's cbSize survives the copy. The name pointers copied with the rest lead into the
  // class record and last only as long as it does.
  const UINT size = windowClass->cbSize;
  *windowClass = found->description;
  windowClass->cbSize = size;
  return TRUE;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  std::lock_guard guard(UserLock());
  auto found = FindClass(instance, className);
  if (!found || found->system) return Fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
  // AddRecord raises this count for each window it creates from the class.
  if (found->windows > 0) return Fail(ERROR_CLASS_HAS_WINDOWS, FALSE);
  std::erase(TheDesktop().classes, found);
  return TRUE;
}

int WINAPI GetClassNameA(HWND window, LPSTR buffer, int size) {
  std::lock_guard guard(UserLock());
  Window* found = Find(window);
  if (!found) return Fail(ERROR_INVALID_WINDOW_HANDLE, 0);
  if (!buffer || size <= 0) return 0;
  const std::string& name = found->windowClass->name;
  // Leaves room for the terminator: "Static" with a size of 4 gives "Sta" and returns 3.
  const int length = std::min(static_cast<int>(name.size()), size - 1);
  std::copy_n(name.begin(), length, buffer);
  buffer[length] = '\0';
  return length;
}

// Menus: the frame carries an empty one; there is no menu bar on the desktop, so
// a menu is only its items' count and its attachment to a window.
#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/handle_table.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

namespace {

// Each menu's item count.
using Menus = HandleTable<HMENU, int>;

Menus& TheMenus() {
  static auto* menus = new Menus(0x40000);
  return *menus;
}

// The menu's item count, or -1 when the handle names no menu.
int ItemCount(HMENU menu) {
  return TheMenus().With(menu, [](const int* count) { return count ? *count : -1; });
}

}  // namespace

HMENU WINAPI CreateMenu() { return TheMenus().Insert(0); }

BOOL WINAPI IsMenu(HMENU menu) { return ItemCount(menu) >= 0 ? TRUE : FALSE; }

BOOL WINAPI DestroyMenu(HMENU menu) {
  if (!TheMenus().Remove(menu)) return Fail(ERROR_INVALID_MENU_HANDLE, FALSE);
  std::lock_guard guard(UserLock());
  for (auto& [value, window] : TheDesktop().windows)
    if (window->IsTopLevel() && window->menu == menu) window->menu = nullptr;
  return TRUE;
}

int WINAPI GetMenuItemCount(HMENU menu) {
  const int count = ItemCount(menu);
  return count >= 0 ? count : Fail(ERROR_INVALID_MENU_HANDLE, -1);
}

BOOL WINAPI SetMenu(HWND handle, HMENU menu) {
  if (menu && !IsMenu(menu)) return Fail(ERROR_INVALID_MENU_HANDLE, FALSE);
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
  if (!window->IsTopLevel()) return Fail(ERROR_INVALID_PARAMETER, FALSE);
  window->menu = menu;
  return TRUE;
}

HMENU WINAPI GetMenu(HWND handle) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  return window && window->IsTopLevel() ? window->menu : nullptr;
}

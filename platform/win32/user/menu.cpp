// Menus: the frame carries an empty one; there is no menu bar on the desktop, so
// a menu is only its items' count and its attachment to a window.
#include <map>
#include <mutex>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

namespace {

struct Menus {
  std::mutex lock;
  std::map<HMENU, int> itemCounts;
  UINT_PTR next = 0x40000;
};

Menus& TheMenus() {
  static auto* menus = new Menus;
  return *menus;
}

}  // namespace

HMENU WINAPI CreateMenu() {
  Menus& menus = TheMenus();
  std::lock_guard guard(menus.lock);
  const auto menu = reinterpret_cast<HMENU>(menus.next);
  menus.next += 4;
  menus.itemCounts[menu] = 0;
  return menu;
}

BOOL WINAPI IsMenu(HMENU menu) {
  Menus& menus = TheMenus();
  std::lock_guard guard(menus.lock);
  return menus.itemCounts.contains(menu) ? TRUE : FALSE;
}

BOOL WINAPI DestroyMenu(HMENU menu) {
  {
    Menus& menus = TheMenus();
    std::lock_guard guard(menus.lock);
    if (!menus.itemCounts.erase(menu)) return Fail(ERROR_INVALID_MENU_HANDLE, FALSE);
  }
  std::lock_guard guard(UserLock());
  for (auto& [value, window] : TheDesktop().windows)
    if (window->IsTopLevel() && window->menu == menu) window->menu = nullptr;
  return TRUE;
}

int WINAPI GetMenuItemCount(HMENU menu) {
  Menus& menus = TheMenus();
  std::lock_guard guard(menus.lock);
  auto it = menus.itemCounts.find(menu);
  if (it == menus.itemCounts.end()) return Fail(ERROR_INVALID_MENU_HANDLE, -1);
  return it->second;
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

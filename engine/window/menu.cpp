/*
 * Holds menu and icon handles and destroys on release only those marked as owned.
 */
#include "engine/window/menu.h"

namespace VRN {

HMENU CMenu::Create() {
  Release();
  menu_ = CreateMenu();
  owns_ = 1;
  return menu_;
}

void CMenu::Release() {
  if (owns_ && menu_) DestroyMenu(menu_);
  owns_ = 1;
  menu_ = nullptr;
}

HICON CIcon::Extract(HINSTANCE instance, LPCSTR file, UINT index) {
  Release();
  icon_ = ExtractIconA(instance, file, index);
  // Set after Release, which turns ownership back on.
  owns_ = 0;
  return icon_;
}

void CIcon::Release() {
  if (owns_ && icon_) DestroyIcon(icon_);
  owns_ = 1;
  icon_ = nullptr;
}

}  // namespace VRN

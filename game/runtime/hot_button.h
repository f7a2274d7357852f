// The one rule of Up and Down (or numpad 8 and 2) over a column of buttons, the
// story's choices and a screen's alike: Up moves the hot look to the button above
// and stops at the first; Down starts at the first and moves to the one below
// while `canEnter` lets it in, stopping at the last. Other keys keep it.
#pragma once

#include <windows.h>

// The button the key moves the hot look to from `hot` (-1: none).
template <class CanEnter>
int MoveHot(int key, int hot, int count, CanEnter canEnter) {
  if (key == VK_UP || key == VK_NUMPAD8) return hot > 0 ? hot - 1 : 0;
  if (key != VK_DOWN && key != VK_NUMPAD2) return hot;
  if (hot < 0) return 0;
  return hot + 1 < count && canEnter(hot + 1) ? hot + 1 : hot;
}

inline int MoveHot(int key, int hot, int count) {
  return MoveHot(key, hot, count, [](int) { return true; });
}

// The reader's preferences beside the system data: DWORD values of the current
// user's registry key "Software\Orvane", never in SAVE00.DAT. A missing or bad
// value reads as its default.
#pragma once

#include <windows.h>

enum class AutoSpeed : DWORD { Slow = 0, Normal = 1, Fast = 2 };

struct Preferences {
  AutoSpeed autoSpeed = AutoSpeed::Normal;
  bool skipUnread = false;  // skip mode passes text never read too
};

Preferences ReadPreferences();

// The wait of auto mode per character of a page, before the floor of a second.
DWORD AutoWaitPerCharacter(AutoSpeed speed);

/*
 * Reads the preferences from the registry, checking each value before use, and turns the auto
 * speed into a wait.
 */
#include "game/runtime/preferences.h"

namespace {

constexpr const char* kKey = "Software\\Orvane";

// The value, or `fallback` when it is missing, not a DWORD or above `highest`.
DWORD ReadValue(HKEY key, const char* name, DWORD highest, DWORD fallback) {
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = REG_NONE;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value || value > highest)
    return fallback;
  return value;
}

}  // namespace

Preferences ReadPreferences() {
  Preferences preferences;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return preferences;
  // Fast is the highest value accepted, so a stored 3 reads as Normal and the cast yields a named
  // speed.
  preferences.autoSpeed = static_cast<AutoSpeed>(
      ReadValue(key, "AutoSpeed", static_cast<DWORD>(AutoSpeed::Fast), static_cast<DWORD>(AutoSpeed::Normal)));
  preferences.skipUnread = ReadValue(key, "SkipUnread", 1, 0) != 0;
  RegCloseKey(key);
  return preferences;
}

// Twenty characters at Normal give 20 * 70 = 1400 ms; at Fast they give 800, which the caller
// raises to 1000.
DWORD AutoWaitPerCharacter(AutoSpeed speed) {
  switch (speed) {
    case AutoSpeed::Slow:
      return 110;
    case AutoSpeed::Fast:
      return 40;
    case AutoSpeed::Normal:
      break;
  }
  return 70;
}

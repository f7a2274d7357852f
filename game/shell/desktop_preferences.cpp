/*
 * Keeps the full-screen state in one registry value. It is read at the start when the options
 * leave the state open, noted in an atomic as the frame closes, and written from there at the end.
 */
#include "game/shell/desktop_preferences.h"

#include <windows.h>

#include <atomic>

namespace {

constexpr const char* kPreferences = "Software\\Orvane";
constexpr const char* kFullScreen = "FullScreen";

// -1: no frame closed yet; else 0 or 1.
std::atomic<int> closedFullScreen{-1};

std::optional<bool> ReadFullScreen() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPreferences, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD value = 0, type = 0, size = sizeof value;
  const LONG read = RegQueryValueExA(key, kFullScreen, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // The size comes back as the stored length, so a REG_DWORD with fewer than four bytes is turned
  // down here; a longer one already fails the read.
  if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value || value > 1) return std::nullopt;
  return value == 1;
}

}  // namespace

LaunchOptions WithRememberedFullScreen(LaunchOptions options) {
  if (!options.fullScreen) options.fullScreen = ReadFullScreen();
  return options;
}

void NoteFullScreenAtClose(bool fullScreen) { closedFullScreen = fullScreen ? 1 : 0; }

void RememberFullScreen() {
  // Taking the note puts -1 back, so a second call writes nothing unless a frame has closed in
  // between.
  const int noted = closedFullScreen.exchange(-1);
  if (noted < 0) return;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kPreferences, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  const DWORD value = static_cast<DWORD>(noted);
  RegSetValueExA(key, kFullScreen, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// The user's preferences the desktop side reads and keeps: DWORD values under
// HKEY_CURRENT_USER\Software\Orvane in the registry, beside the game's own.
// A missing value, or one of another type or size, reads as absent.
#pragma once

#include <windows.h>

#include <optional>

namespace backend {

inline constexpr const char* kPreferencesKey = "Software\\Orvane";

std::optional<DWORD> ReadPreference(const char* name);
// False when the registry could not be written.
bool WritePreference(const char* name, DWORD value);

// PauseWhenMinimised: 1 pauses every sound while the program's window is
// minimised; 0, a missing or any other value does not.
bool PausesWhenMinimised();

}  // namespace backend

/*
 * Reads and writes single DWORD values under the preferences key, opening and closing the key on
 * every call, so nothing is cached between calls.
 */
#include "platform/backend/preferences.h"

namespace backend {

std::optional<DWORD> ReadPreference(const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPreferencesKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD value = 0, type = 0, size = sizeof value;
  const LONG read = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // The query sets size to the bytes stored, so a shorter value is refused here; a longer one
  // already fails the query.
  if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return std::nullopt;
  return value;
}

bool WritePreference(const char* name, DWORD value) {
  HKEY key = nullptr;
  // Creates the key when it is missing, so the first write needs no setup.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kPreferencesKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  const LONG written = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return written == ERROR_SUCCESS;
}

bool PausesWhenMinimised() { return ReadPreference("PauseWhenMinimised") == 1u; }

}  // namespace backend

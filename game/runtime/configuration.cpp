/*
 * Looks each value up at the time of the call, so path must be set first.
 */
#include "game/runtime/configuration.h"

char* Configuration::GetString(char (&out)[VRN::kPathSize], LPCSTR key, LPCSTR keySection) const {
  // A value too long for the buffer is cut, still null-terminated.
  GetPrivateProfileStringA(keySection ? keySection : section, key, "", out, sizeof out, path);
  return out;
}

UINT Configuration::GetNumber(LPCSTR keySection, LPCSTR key) const {
  return GetPrivateProfileIntA(keySection, key, 0, path);
}

Configuration& GetConfiguration() {
  static Configuration configuration;
  return configuration;
}

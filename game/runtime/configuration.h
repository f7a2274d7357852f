// The game's profile: the file named after the program and the default section
// "SCENARIO". Every string defaults to empty, every number to 0.
#pragma once

#include <windows.h>

#include "engine/files/path.h"

struct Configuration {
  char path[VRN::kPathSize] = "";
  char section[VRN::kPathSize] = "SCENARIO";

  // Null section: the default one.
  char* GetString(char (&out)[VRN::kPathSize], LPCSTR key, LPCSTR keySection = nullptr) const;
  UINT GetNumber(LPCSTR keySection, LPCSTR key) const;
};

Configuration& GetConfiguration();

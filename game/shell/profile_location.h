#pragma once

#include "engine/files/path.h"

// The profile named after the program: beside it (which makes the program's
// directory the current one), else the file of that name in the current directory.
void LocateProfile(const char* program, char (&profile)[VRN::kPathSize]);

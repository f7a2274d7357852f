#pragma once

#include "engine/files/path.h"

// The profile named after the program: in the --game folder, else beside the
// program (either becomes the current directory), else the file of that name in
// the current directory.
void LocateProfile(const char* program, char (&profile)[VRN::kPathSize]);

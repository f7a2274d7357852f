#pragma once

#include <string>

#include "engine/files/path.h"

// The profile named after the program: in the --game folder, else beside the
// program (either becomes the current directory), else the file of that name in
// the current directory.
void LocateProfile(const char* program, char (&profile)[VRN::kPathSize]);

// The folder LocateProfile finds the profile in (an engine path), without making
// it current; empty when the profile is only looked for in the current directory.
std::string TitleFolder(const char* program);

#pragma once

#include "game/runtime/configuration.h"

// The CD-ROM root, the base directory and the archive from the profile; the
// archive's default name is the program's base name with ".arc".
void SetUpDataLocations(const Configuration& configuration, const char* program);

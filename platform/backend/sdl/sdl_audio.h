// Sound output and display modes of the desktop backend.
#pragma once

#include "platform/backend/audio.h"
#include "platform/backend/display_modes.h"

namespace backend::sdl {

// An SDL audio device whose callback pulls from the source.
AudioOutput& AudioInstance();
// Full screen scales the picture to the desktop: the modes a program asks for are
// given without a real switch.
DisplayModes& DisplayModesInstance();

}  // namespace backend::sdl

// Sound output of the desktop backend.
#pragma once

#include "platform/backend/audio.h"

namespace backend::sdl {

// An SDL audio device whose callback pulls from the source.
AudioOutput& AudioInstance();

}  // namespace backend::sdl

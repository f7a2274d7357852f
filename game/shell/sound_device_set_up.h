#pragma once

#include <windows.h>

#include "game/runtime/stage.h"

// The device on the default output, priority level on the frame, and a primary
// buffer playing 16-bit stereo at 44100 Hz. Without a device the game is silent.
void OpenSoundDevice(Stage& stage, HWND frame);

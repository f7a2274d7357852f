// The title's sound effects and its test voice.
#pragma once

#include "tools/mkdemo/synth.h"

namespace mkdemo {

// Effect `index` (0 = SE01 … 11 = SE12).
Stereo PlayEffect(int index);
// A short sung phrase of vowels: the settings screen's test voice.
Stereo PlayTestVoice();

}  // namespace mkdemo

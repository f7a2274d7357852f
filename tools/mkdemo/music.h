// Composing and playing one piece of the title's music from its recipe.
#pragma once

#include "demo/music.h"
#include "tools/mkdemo/synth.h"

namespace mkdemo {

// The whole piece, exactly `bars` long, its tails folded over the loop point.
Stereo PlayMusic(const demo::MusicTrack& track);

}  // namespace mkdemo

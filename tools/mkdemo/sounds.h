// The title's sounds: music, effects and the test voice, synthesised and
// encoded to WMA by the ffmpeg program.
#pragma once

#include <string>

namespace mkdemo {

// Writes BGM\M01.WMA … M22.WMA, SE\SE01.WMA … SE12.WMA and VOICE\PORVIN\A-01A\001.WMA
// under `dataDirectory`, using `scratch` for the intermediate WAV files.
void MakeSounds(const std::string& dataDirectory, const std::string& scratch);

}  // namespace mkdemo

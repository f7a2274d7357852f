// The player's linear volume scale and its conversion to DirectSound attenuation.
#include <algorithm>
#include <cmath>

#include "engine/audio/wm_audio_player.h"

namespace VRN {

bool CWMAudioPlayer::SetLinearVolume(int volume) {
  if (buffer_.IsEmpty()) return true;
  LONG attenuation = volume;
  // Both ends of the scale pass through unchanged; silence would otherwise ask for the logarithm
  // of zero. In between, -5000 is amplitude 0.5 and becomes -602 hundredths of a decibel.
  if (volume != 0 && volume != DSBVOLUME_MIN) {
    const double amplitude = (10000.0 + std::clamp(volume, -10000, 0)) / 10000.0;
    attenuation = std::clamp(static_cast<LONG>(std::trunc(2000.0 * std::log10(amplitude))), LONG{-10000}, LONG{0});
  }
  return SUCCEEDED(buffer_.SetVolume(attenuation));
}

// The inverse of SetLinearVolume, truncated as well, so a round trip can shift by a unit: -5000 is
// stored as -602 and read back as -4999. An empty buffer or a failed query reads as 0, full
// volume.
int CWMAudioPlayer::GetLinearVolume() {
  LONG attenuation = 0;
  if (buffer_.IsEmpty() || FAILED(buffer_.GetVolume(&attenuation))) return 0;
  if (attenuation == 0 || attenuation == DSBVOLUME_MIN) return attenuation;
  const double a = std::clamp(attenuation, LONG{-10000}, LONG{0});
  return std::clamp(static_cast<int>(std::trunc(-10000.0 * (1.0 - std::pow(10.0, a / 2000.0)))), -10000, 0);
}

}  // namespace VRN

// The one output stream: every playing secondary buffer, scaled by its volume, added
// up with saturation. The mixer's lock guards each buffer's play state.
#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/backend/audio.h"

namespace devices::dsound {

class SoundBuffer;

class Mixer final : public backend::AudioSource {
 public:
  static Mixer& Instance();

  // Opens the backend's output on first use; false without one.
  bool EnsureOutput();
  void Add(SoundBuffer* buffer);
  void Remove(SoundBuffer* buffer);
  std::mutex& Lock() { return lock_; }

  void Mix(std::int16_t* samples, std::size_t frames) override;

 private:
  std::mutex lock_;
  std::vector<SoundBuffer*> buffers_;
  std::vector<std::int32_t> sums_;
  bool outputOpen_ = false;
};

// Gain in 1/65536 of the amplitude for a volume in hundredths of a decibel.
std::int32_t GainOf(LONG volume);

}  // namespace devices::dsound

/*
 * Adds up the sound buffers into the one output stream, which the backend pulls through Mix.
 * Buffers add and remove themselves. One lock covers the list, the sums and the play state, so
 * removing a buffer waits for a running mix to finish.
 */
#include "platform/win32/devices/dsound/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/backend.h"
#include "platform/win32/devices/dsound/sound_buffer.h"

namespace devices::dsound {

Mixer& Mixer::Instance() {
  static auto* mixer = new Mixer;  // the output may pull until the process ends
  return *mixer;
}

bool Mixer::EnsureOutput() {
  {
    std::lock_guard guard(lock_);
    if (outputOpen_) return true;
  }
  // Opened outside the lock: the output may pull at once.
  const bool opened = backend::Current().Audio().Open(this);
  std::lock_guard guard(lock_);
  outputOpen_ = outputOpen_ || opened;
  return outputOpen_;
}

void Mixer::Add(SoundBuffer* buffer) {
  std::lock_guard guard(lock_);
  buffers_.push_back(buffer);
}

void Mixer::Remove(SoundBuffer* buffer) {
  std::lock_guard guard(lock_);
  std::erase(buffers_, buffer);
}

void Mixer::Mix(std::int16_t* samples, std::size_t frames) {
  std::lock_guard guard(lock_);
  sums_.assign(frames * backend::kAudioChannels, 0);
  // Clamping waits until all buffers are summed, so opposite samples can cancel: 30000 + 10000 -
  // 10000 gives 30000, not 22767.
  for (SoundBuffer* buffer : buffers_) buffer->MixInto(sums_.data(), frames);
  for (std::size_t i = 0; i < sums_.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sums_[i], INT16_MIN, INT16_MAX));
}

// A volume of -2000, 20 dB down, gives 0.1 × 65536, rounded to 6554.
std::int32_t GainOf(LONG volume) {
  if (volume <= DSBVOLUME_MIN) return 0;
  if (volume >= DSBVOLUME_MAX) return 65536;
  return static_cast<std::int32_t>(std::lround(std::pow(10.0, volume / 2000.0) * 65536.0));
}

}  // namespace devices::dsound

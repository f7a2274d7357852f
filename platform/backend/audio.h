// The sound output under the DirectSound component: a pull stream of mixed 16-bit
// stereo PCM at 44,100 Hz.
#pragma once

#include <cstddef>
#include <cstdint>

namespace backend {

inline constexpr int kAudioRate = 44100;
inline constexpr int kAudioChannels = 2;
inline constexpr int kAudioFrameBytes = kAudioChannels * 2;

// What the output pulls from, on the output's own thread.
class AudioSource {
 public:
  // Fills `frames` interleaved stereo frames.
  virtual void Mix(std::int16_t* samples, std::size_t frames) = 0;

 protected:
  ~AudioSource() = default;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts pulling from `source`; false when there is no output device.
  virtual bool Open(AudioSource* source) = 0;
  // No pull runs once this returns.
  virtual void Close() = 0;
  // A paused output pulls nothing, so every sound holds its place until it resumes;
  // the state outlives a Close and holds for the next Open.
  virtual void Pause(bool paused) = 0;
};

}  // namespace backend

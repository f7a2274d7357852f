// The headless sound output: pulls the mixed stream on a clock of its own (real time
// by default, faster or stopped when a test asks) or on demand, and records what it
// pulled so tests can read the samples.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/audio.h"

namespace backend::headless {

class HeadlessAudio final : public AudioOutput {
 public:
  ~HeadlessAudio() override;
  bool Open(AudioSource* source) override;
  void Close() override;
  void Pause(bool paused) override;
  bool Paused();

  // Stream seconds per wall second; 0 stops the clock (Advance alone moves it).
  void SetClockRate(double rate);
  // Pulls `frames` frames now, on the calling thread (none while paused).
  void Advance(std::size_t frames);
  // The samples pulled since the last call (interleaved stereo); clears the record.
  std::vector<std::int16_t> TakeRecording();
  // Frames pulled since the output was made.
  std::size_t FramesPulled();

 private:
  void Pull(std::size_t frames);  // with pullLock_ held
  void Clock();

  std::mutex pullLock_;  // one pull at a time; guards source_ and the record
  AudioSource* source_ = nullptr;
  std::vector<std::int16_t> recording_;
  std::size_t framesPulled_ = 0;
  bool paused_ = false;

  std::mutex clockLock_;
  std::condition_variable clockChanged_;
  double rate_ = 1.0;
  bool ending_ = false;
  std::thread clock_;
};

}  // namespace backend::headless

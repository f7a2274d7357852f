/*
 * Pulls sound from the source on a worker thread that turns elapsed time into frames, and appends
 * them to a record. Open starts the thread once; Close only detaches the source, and the thread
 * runs on until the destructor joins it. clockLock_ guards the rate and the ending flag, pullLock_
 * the source, the pause and the record. Mix runs under pullLock_, so a source must not call back
 * into methods that take it.
 */
#include "platform/backend/headless/audio.h"

#include <chrono>
#include <utility>

namespace backend::headless {
namespace {

constexpr auto kTick = std::chrono::milliseconds(5);
// A record longer than this is cut from the front: tests read recent seconds only.
constexpr std::size_t kRecordLimit = std::size_t{kAudioRate} * kAudioChannels * 120;

}  // namespace

HeadlessAudio::~HeadlessAudio() {
  {
    std::lock_guard guard(clockLock_);
    ending_ = true;
  }
  clockChanged_.notify_all();
  if (clock_.joinable()) clock_.join();
}

bool HeadlessAudio::Open(AudioSource* source) {
  {
    std::lock_guard guard(pullLock_);
    source_ = source;
  }
  std::lock_guard guard(clockLock_);
  if (!clock_.joinable()) clock_ = std::thread([this] { Clock(); });
  return true;
}

void HeadlessAudio::Close() {
  // Waits for a running Mix to finish, so no pull uses the source after the return.
  std::lock_guard guard(pullLock_);
  source_ = nullptr;
}

void HeadlessAudio::Pause(bool paused) {
  std::lock_guard guard(pullLock_);
  paused_ = paused;
}

bool HeadlessAudio::Paused() {
  std::lock_guard guard(pullLock_);
  return paused_;
}

void HeadlessAudio::SetClockRate(double rate) {
  {
    std::lock_guard guard(clockLock_);
    rate_ = rate;
  }
  clockChanged_.notify_all();
}

void HeadlessAudio::Advance(std::size_t frames) {
  std::lock_guard guard(pullLock_);
  Pull(frames);
}

std::vector<std::int16_t> HeadlessAudio::TakeRecording() {
  std::lock_guard guard(pullLock_);
  return std::exchange(recording_, {});
}

std::size_t HeadlessAudio::FramesPulled() {
  std::lock_guard guard(pullLock_);
  return framesPulled_;
}

void HeadlessAudio::Pull(std::size_t frames) {
  // Clock has already deducted these frames, so time spent paused or closed is lost, not caught up
  // on resuming.
  if (!source_ || paused_ || frames == 0) return;
  const std::size_t start = recording_.size();
  recording_.resize(start + frames * kAudioChannels);
  source_->Mix(recording_.data() + start, frames);
  framesPulled_ += frames;
  // The record and the limit both hold whole stereo frames, so the cut never swaps left and right.
  if (recording_.size() > kRecordLimit) recording_.erase(recording_.begin(), recording_.end() - kRecordLimit);
}

// Pulls what the clock owes in small steps; the fraction of a frame is carried over.
void HeadlessAudio::Clock() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double owed = 0;
  std::unique_lock guard(clockLock_);
  while (!ending_) {
    clockChanged_.wait_for(guard, kTick);
    const auto now = Clock::now();
    // At rate 1, a step of 5 ms owes 220.5 frames: 220 are pulled now and 0.5 waits for the next
    // step.
    owed += std::chrono::duration<double>(now - last).count() * rate_ * kAudioRate;
    last = now;
    const auto frames = static_cast<std::size_t>(owed);
    owed -= static_cast<double>(frames);
    // Released before the pull, so a slow Mix does not hold up SetClockRate.
    guard.unlock();
    {
      std::lock_guard pull(pullLock_);
      Pull(frames);
    }
    guard.lock();
  }
}

}  // namespace backend::headless

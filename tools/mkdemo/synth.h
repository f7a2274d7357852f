// Instruments for the title's music and effects: notes rendered to mono PCM at
// 44.1 kHz (with their release), mixed into a stereo buffer.
#pragma once

#include <cstdint>
#include <vector>

namespace mkdemo {

constexpr int kSampleRate = 44100;

using Mono = std::vector<float>;

class Stereo {
 public:
  explicit Stereo(std::size_t frames = 0) : left_(frames), right_(frames) {}
  std::size_t Frames() const { return left_.size(); }
  // Adds `sound` from `at` (frames) with a gain and a pan from -1 (left) to 1.
  void Add(std::size_t at, const Mono& sound, float gain, float pan);
  // Folds everything past `frames` back onto the start and cuts there, so
  // that tails ring on over the loop point.
  void FoldInto(std::size_t frames);
  // A small room's reverberation mixed in.
  void Reverb(float wet);
  // Scales to the given peak.
  void Normalize(float peak);
  float& L(std::size_t i) { return left_[i]; }
  float& R(std::size_t i) { return right_[i]; }
  float L(std::size_t i) const { return left_[i]; }
  float R(std::size_t i) const { return right_[i]; }

 private:
  Mono left_, right_;
};

enum class Instrument {
  kPiano,
  kElectricPiano,
  kBell,
  kMusicBox,
  kPad,
  kStrings,
  kPluck,
  kKoto,
  kBass,
  kFlute,
  kBrass,
  kVibraphone,
  kLead,
};

double MidiToHz(double note);

// One note: `seconds` held, then released; velocity 0 … 1.
Mono Note(Instrument instrument, double note, double seconds, float velocity, std::uint32_t seed = 1);

enum class Drum { kKick, kSnare, kHat, kOpenHat, kShaker, kTaiko, kBrush };
Mono Hit(Drum drum, float velocity, std::uint32_t seed = 1);

// Sine from a table, phase in cycles.
float Sine(double phase);
// Deterministic white noise in -1 … 1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// A two-pole resonant band-pass filter.
class BandPass {
 public:
  BandPass(double hz, double q);
  float Process(float x);

 private:
  double b0_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass filter.
class LowPass {
 public:
  explicit LowPass(double hz);
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_, y_ = 0;
};

}  // namespace mkdemo

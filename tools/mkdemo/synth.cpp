/*
 * Synthesises notes and drum hits as mono buffers and mixes them into stereo. Note() picks one of
 * three methods, summed partials, frequency modulation or a plucked delay line, while Hit() shapes
 * sines and filtered noise with an exponential decay. Oscillators share one interpolated sine
 * table and measure phase in cycles, so a frequency divided by kSampleRate is the step per sample.
 * Stereo::Add places the results in time and across the channels; Reverb and Normalize then work
 * on the whole mix, and should run in that order because the echoes change the peak.
 */
#include "tools/mkdemo/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mkdemo {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTableSize = 4096;

// Built once, on first use; initialisation of a local static is thread-safe, so sounds may be
// rendered in parallel. The extra last entry lets interpolation read t[i + 1] from the final step.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}

// Sine of a phase already in 0 … 1.
inline float SineOfWrapped(float phase) {
  // The phase must stay below 1: at exactly 1, `i` would be 4096 and t[i + 1] would lie past the
  // table.
  const float f = phase * kTableSize;
  const int i = static_cast<int>(f);
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * (f - i);
}

// Negative lengths become 0, because converting a negative value to an unsigned size would not
// give a usable count.
std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate); }

// Attack, then the held part, then an exponential release.
float Envelope(double t, double held, double attack, double release) {
  if (t < attack) return static_cast<float>(t / attack);
  if (t < held) return 1.0f;
  // Since exp(-4.6) is about 0.01, the level is down to one percent when `release` seconds have
  // passed.
  return static_cast<float>(std::exp(-(t - held) / release * 4.6));
}

// A sum of harmonics, each decaying at its own rate: the common body of the
// struck and plucked instruments and of the sustained ones (decay 0).
struct Partial {
  // Multiple of the note's frequency; it need not be whole, which is how detuned and bell-like
  // tones are made.
  double ratio;
  float amplitude;
  double decay;  // per second (e-folding rate)
};

Mono Additive(double hz, double held, double release, double attack, const std::vector<Partial>& partials, float vibrato = 0,
              double vibratoDelay = 0.25) {
  const double length = held + release;
  Mono out(Frames(length));
  // The pitch wobble is shared by all partials.
  std::vector<float> wobble;
  // Vibrato sets in after the delay and reaches full depth a third of a second later, at about
  // 0.58 s with the default delay. A depth of 0.004 bends the pitch by 0.4 percent either way.
  if (vibrato > 0) {
    wobble.resize(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      wobble[i] = t > vibratoDelay ? 1 + vibrato * Sine(t * 5.2) * static_cast<float>(std::min(1.0, (t - vibratoDelay) * 3)) : 1;
    }
  }
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    // Partials at or above half the sample rate would fold back as false lower tones, so they are
    // dropped, with a 500 Hz margin.
    if (f >= kSampleRate / 2.0 - 500) continue;
    const float step = static_cast<float>(f / kSampleRate);
    // The factor for one sample; repeated for a second, it multiplies the level by exp(-decay).
    const float fall = static_cast<float>(std::exp(-p.decay / kSampleRate));
    float phase = 0, level = p.amplitude;
    // A decaying partial stops once it can no longer be heard.
    const std::size_t end = p.decay > 0 ? std::min(out.size(), Frames(std::log(p.amplitude * 1e4) / p.decay)) : out.size();
    // `end` is where the level has sunk to 0.0001. Amplitude 1 with decay 2.4 gets there after
    // ln(10000) / 2.4, about 3.84 s.
    for (std::size_t i = 0; i < end; ++i) {
      phase += wobble.empty() ? step : step * wobble[i];
      // One subtraction is enough because the frequency limit above keeps the step near or below
      // half a cycle.
      phase -= phase >= 1.0f ? 1.0f : 0.0f;
      out[i] += level * SineOfWrapped(phase);
      level *= fall;
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] *= Envelope(static_cast<double>(i) / kSampleRate, held, attack, release);
  return out;
}

// Two operators: a carrier whose phase a decaying modulator moves.
Mono Fm(double hz, double held, double release, double ratio, double index, double indexDecay, double decay) {
  Mono out(Frames(held + release));
  double pc = 0, pm = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    pm += hz * ratio / kSampleRate;
    pc += hz / kSampleRate;
    // `index` is the peak phase shift in radians, hence the division by 2 * kPi below. As it
    // decays the overtones fade, and the tone moves towards a plain sine.
    const double mod = index * std::exp(-indexDecay * t) * Sine(pm);
    out[i] = Sine(pc + mod / (2 * kPi)) * static_cast<float>(std::exp(-decay * t)) * Envelope(t, held, 0.003, release);
  }
  return out;
}

// A plucked string: a burst of noise circulating in a delay line of one period.
Mono KarplusStrong(double hz, double seconds, double damping, double brightness, std::uint32_t seed) {
  Mono out(Frames(seconds));
  const double period = kSampleRate / hz;
  // At least two cells, so that very high notes still have a line to circulate in.
  const std::size_t n = std::max<std::size_t>(2, static_cast<std::size_t>(period));
  const double frac = period - n;
  std::vector<float> line(n + 1);
  Noise noise(seed);
  // The burst is dulled above `brightness` times the pitch, so a larger factor gives a sharper
  // pluck.
  LowPass soften(hz * brightness);
  for (float& v : line) v = soften.Process(noise.Next());
  std::size_t pos = 0;
  float last = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float a = line[pos], b = line[(pos + 1) % line.size()];
    const float v = static_cast<float>((a * (1 - frac) + b * frac));
    // Averaging neighbouring samples wears down high overtones faster than low ones on each trip
    // round the line, and `damping` below 1 makes the whole string die away.
    const float filtered = static_cast<float>(damping * (0.5 * v + 0.5 * last));
    last = v;
    line[pos] = filtered;
    pos = (pos + 1) % line.size();
    out[i] = v;
  }
  return out;
}

}  // namespace

float Sine(double phase) {
  // Removing the whole cycles accepts a phase of any size or sign: 1.25 reads the same place as
  // 0.25, and -0.25 reads 0.75.
  const double f = (phase - std::floor(phase)) * kTableSize;
  const int i = static_cast<int>(f);
  const float frac = static_cast<float>(f - i);
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * frac;
}

// Note 69 is 440 Hz and each 12 steps double it, so 81 gives 880 Hz. Fractions of a step are
// allowed.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// Coefficients of a second-order band-pass with gain 1 at its centre, already divided by a0. A
// higher `q` narrows the band; it must not be 0. The coefficient for the previous input is zero,
// which is why Process has no x1_ term.
BandPass::BandPass(double hz, double q) {
  const double w = 2 * kPi * hz / kSampleRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2 * std::cos(w) / a0;
  a2_ = (1 - alpha) / a0;
}

float BandPass::Process(float x) {
  const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must be shifted before the newer ones are overwritten.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

LowPass::LowPass(double hz) : a_(static_cast<float>(1 - std::exp(-2 * kPi * hz / kSampleRate))) {}

// `seconds` is how long the note is held; the release comes on top, so a 0.5 s bell yields 2.1 s
// of sound. `seed` affects just the instruments that use noise: pluck, koto and flute.
Mono Note(Instrument instrument, double note, double seconds, float velocity, std::uint32_t seed) {
  const double hz = MidiToHz(note);
  Mono m;
  switch (instrument) {
    case Instrument::kPiano: {
      std::vector<Partial> p;
      // Overtones are stretched like those of a stiff string: the ninth sits at 9 * 1.0243 = 9.22
      // times the pitch. Higher partials and higher notes also die away sooner.
      for (int k = 1; k <= 9; ++k)
        p.push_back({k * (1 + 0.0003 * k * k), static_cast<float>(std::pow(k, -1.3) * (k == 2 ? 1.3 : 1)), 0.9 + 0.55 * k + hz / 900});
      m = Additive(hz, seconds, 0.35, 0.004, p);
      break;
    }
    case Instrument::kElectricPiano: {
      m = Fm(hz, seconds, 0.4, 1.0, 2.2, 3.0, 0.9);
      const Mono tine = Fm(hz, seconds, 0.2, 14.0, 0.0, 0, 9.0);
      // The second layer has a shorter release, so the loop stops at the shorter buffer.
      for (std::size_t i = 0; i < m.size() && i < tine.size(); ++i) m[i] += 0.12f * tine[i];
      break;
    }
    case Instrument::kBell: m = Fm(hz, seconds, 1.6, 3.5, 2.5, 2.0, 1.1); break;
    case Instrument::kMusicBox:
      m = Additive(hz, seconds, 1.0, 0.002, {{1, 1.0f, 2.4}, {4, 0.3f, 7}, {6.8, 0.08f, 12}});
      break;
    case Instrument::kPad: {
      std::vector<Partial> p;
      // Two copies tuned apart beat slowly against each other: at 440 Hz they sound at 442.42 and
      // 437.58 Hz, nearly five beats a second.
      for (double detune : {-0.0055, 0.0055})
        for (int k = 1; k <= 4; ++k) p.push_back({k * (1 + detune), static_cast<float>(0.45 / k), 0});
      m = Additive(hz, seconds, 0.9, 0.45, p);
      break;
    }
    case Instrument::kStrings: {
      std::vector<Partial> p;
      for (double detune : {-0.004, 0.004})
        for (int k = 1; k <= 5; ++k) p.push_back({k * (1 + detune), static_cast<float>(0.55 / k), 0});
      m = Additive(hz, seconds, 0.5, 0.18, p, 0.004f);
      break;
    }
    case Instrument::kPluck: m = KarplusStrong(hz, seconds + 0.6, 0.996, 6, seed); break;
    case Instrument::kKoto: m = KarplusStrong(hz, seconds + 1.2, 0.9985, 12, seed); break;
    case Instrument::kBass:
      m = Additive(hz, seconds, 0.08, 0.006, {{1, 1.0f, 1.2}, {2, 0.35f, 3}, {3, 0.12f, 5}});
      break;
    case Instrument::kFlute: {
      m = Additive(hz, seconds, 0.12, 0.07, {{1, 1.0f, 0}, {2, 0.12f, 0}, {3, 0.05f, 0}}, 0.006f);
      // Breath noise centred an octave above the note, with its own envelope so that it starts and
      // ends with the tone.
      Noise breath(seed);
      BandPass air(hz * 2, 2);
      for (std::size_t i = 0; i < m.size(); ++i)
        m[i] += 0.05f * air.Process(breath.Next()) * Envelope(static_cast<double>(i) / kSampleRate, seconds, 0.05, 0.1);
      break;
    }
    case Instrument::kBrass: {
      std::vector<Partial> p;
      for (int k = 1; k <= 10; ++k) p.push_back({static_cast<double>(k), static_cast<float>(0.6 / k), 0.15 * k});
      m = Additive(hz, seconds, 0.12, 0.04, p, 0.003f);
      break;
    }
    case Instrument::kVibraphone: {
      m = Additive(hz, seconds, 1.2, 0.002, {{1, 1.0f, 1.3}, {4, 0.22f, 5}, {10, 0.04f, 12}});
      // The loudness swings between 0.7 and 1.0, 5.5 times a second.
      for (std::size_t i = 0; i < m.size(); ++i) m[i] *= 0.85f + 0.15f * Sine(static_cast<double>(i) / kSampleRate * 5.5);
      break;
    }
    case Instrument::kLead:
      m = Additive(hz, seconds, 0.15, 0.005, {{1, 1.0f, 1.5}, {3, 0.3f, 4}, {5, 0.15f, 6}, {7, 0.08f, 8}});
      break;
  }
  for (float& v : m) v *= velocity;
  return m;
}

Mono Hit(Drum drum, float velocity, std::uint32_t seed) {
  Noise noise(seed);
  Mono m;
  // Sets the length of the hit and calls `sample` once per frame in order, which the lambdas rely
  // on because they advance phases and filters as they go.
  auto decaying = [&](double seconds, double rate, auto&& sample) {
    m.resize(Frames(seconds));
    for (std::size_t i = 0; i < m.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      m[i] = sample(t) * static_cast<float>(std::exp(-rate * t));
    }
  };
  switch (drum) {
    case Drum::kKick: {
      double phase = 0;
      // The pitch drops quickly from 138 Hz towards 48 Hz, which makes the thump.
      decaying(0.4, 9, [&](double t) { phase += (48 + 90 * std::exp(-t * 30)) / kSampleRate; return Sine(phase); });
      break;
    }
    case Drum::kTaiko: {
      double phase = 0;
      BandPass skin(180, 1.5);
      decaying(0.8, 5, [&](double t) {
        phase += (70 + 50 * std::exp(-t * 12)) / kSampleRate;
        return 0.9f * Sine(phase) + 0.4f * skin.Process(noise.Next()) * static_cast<float>(std::exp(-t * 20));
      });
      break;
    }
    case Drum::kSnare: {
      double phase = 0;
      BandPass body(1800, 0.8);
      decaying(0.25, 16, [&](double) { phase += 190.0 / kSampleRate; return 0.35f * Sine(phase) + 0.8f * body.Process(noise.Next()); });
      break;
    }
    case Drum::kHat:
    case Drum::kOpenHat: {
      BandPass sizzle(8000, 1.2);
      // Both hats use the same noise and differ in length and decay; each has faded to exp(-3.6),
      // under 3 percent, when it is cut off.
      decaying(drum == Drum::kHat ? 0.06 : 0.3, drum == Drum::kHat ? 60 : 12, [&](double) { return sizzle.Process(noise.Next()); });
      break;
    }
    case Drum::kShaker: {
      BandPass grains(6000, 1.0);
      decaying(0.09, 30, [&](double t) { return grains.Process(noise.Next()) * static_cast<float>(std::min(1.0, t * 200)); });
      break;
    }
    case Drum::kBrush: {
      BandPass sweep(3500, 0.7);
      decaying(0.18, 14, [&](double t) { return 0.7f * sweep.Process(noise.Next()) * static_cast<float>(std::min(1.0, t * 60)); });
      break;
    }
  }
  for (float& v : m) v *= velocity;
  return m;
}

void Stereo::Add(std::size_t at, const Mono& sound, float gain, float pan) {
  // Maps pan -1 … 1 to a quarter circle so that the combined power stays constant: 0 gives each
  // side about 0.707 of the gain, and -1 puts everything on the left.
  const double angle = (pan + 1) * kPi / 4;
  const float gl = gain * static_cast<float>(std::cos(angle)), gr = gain * static_cast<float>(std::sin(angle));
  // Both channels grow together, since other methods index them with one shared length.
  if (at + sound.size() > left_.size()) {
    left_.resize(at + sound.size());
    right_.resize(at + sound.size());
  }
  for (std::size_t i = 0; i < sound.size(); ++i) {
    left_[at + i] += gl * sound[i];
    right_[at + i] += gr * sound[i];
  }
}

// Adds whatever lies past `frames` back onto the beginning, so a loop keeps its ringing tail. With
// 100 frames, sample 250 lands on 50. `frames` must not be 0 unless the buffer is empty; a shorter
// buffer is lengthened.
void Stereo::FoldInto(std::size_t frames) {
  for (std::size_t i = frames; i < left_.size(); ++i) {
    left_[(i - frames) % frames] += left_[i];
    right_[(i - frames) % frames] += right_[i];
  }
  left_.resize(frames);
  right_.resize(frames);
}

void Stereo::Reverb(float wet) {
  // Four feedback combs per side and two all-passes, tuned apart for width.
  auto process = [wet](Mono& channel, int spread) {
    const int combs[] = {1116 + spread, 1188 + spread, 1277 + spread, 1356 + spread};
    std::vector<std::vector<float>> lines;
    for (int c : combs) lines.emplace_back(c, 0.0f);
    std::vector<std::size_t> pos(4, 0);
    std::vector<float> damp(4, 0.0f);
    Mono out(channel.size());
    for (std::size_t i = 0; i < channel.size(); ++i) {
      float sum = 0;
      for (int c = 0; c < 4; ++c) {
        float& cell = lines[c][pos[c]];
        const float y = cell;
        damp[c] = y * 0.6f + damp[c] * 0.4f;
        // Each echo returns at 0.82 of its smoothed level; a factor below 1 is what lets the
        // reverberation die out.
        cell = channel[i] * 0.015f + damp[c] * 0.82f;
        pos[c] = (pos[c] + 1) % lines[c].size();
        sum += y;
      }
      out[i] = sum;
    }
    for (int delay : {556 + spread, 441 + spread}) {
      std::vector<float> line(delay, 0.0f);
      std::size_t p = 0;
      for (float& v : out) {
        const float b = line[p];
        line[p] = v + b * 0.5f;
        v = b - v * 0.5f;
        p = (p + 1) % line.size();
      }
    }
    for (std::size_t i = 0; i < channel.size(); ++i) channel[i] += wet * out[i] * 4;
  };
  process(left_, 0);
  // The right side's delays are 23 frames longer, for example 1139 against 1116, so the two echoes
  // differ.
  process(right_, 23);
}

void Stereo::Normalize(float peak) {
  // Starting above zero avoids dividing by zero, and a silent buffer stays silent. One gain for
  // both sides keeps their balance.
  float top = 1e-6f;
  for (std::size_t i = 0; i < left_.size(); ++i) top = std::max({top, std::abs(left_[i]), std::abs(right_[i])});
  const float g = peak / top;
  for (std::size_t i = 0; i < left_.size(); ++i) left_[i] *= g, right_[i] *= g;
}

}  // namespace mkdemo

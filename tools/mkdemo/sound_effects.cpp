/*
 * Builds short stereo sounds out of synthesised notes, drum hits and filtered noise. Effect()
 * starts from a short buffer and mixes each ingredient in with Stereo::Add, which lengthens the
 * buffer when a sound runs past its end, so no case has to state its total length. The bird, the
 * telephone and the vowels are computed sample by sample with Sine, whose phase counts cycles
 * rather than radians. Both public functions apply Reverb before Normalize, so the final peak
 * takes in the echoes, and gains inside a mix matter relative to one another, not as absolute
 * levels.
 */
#include "tools/mkdemo/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdemo {
namespace {

std::size_t At(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }

// Noise through a band-pass whose centre and loudness follow functions of time.
Mono ShapedNoise(double seconds, std::uint32_t seed, double hz, double q, auto&& loudness) {
  // The filter carries state from sample to sample, so the noise has to pass through it in order.
  // `loudness` receives seconds since the start of this noise, not since the start of the effect.
  Mono m(At(seconds));
  Noise noise(seed);
  BandPass band(hz, q);
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = band.Process(noise.Next()) * loudness(static_cast<double>(i) / kSampleRate);
  return m;
}

Stereo Effect(int index) {
  Stereo s(At(0.1));
  switch (index) {
    case 0:  // a bright two-note chime
      // The 0.1 is the held time; Note adds 1.6 s of release to kBell, so this bell still rings
      // when the second enters at 0.09 s.
      s.Add(0, Note(Instrument::kBell, 84, 0.1, 0.8f), 0.6f, -0.1f);
      s.Add(At(0.09), Note(Instrument::kBell, 91, 0.3, 0.8f), 0.6f, 0.1f);
      break;
    case 1:  // a single bell
      s.Add(0, Note(Instrument::kBell, 81, 0.5, 1.0f), 0.7f, 0);
      s.Add(0, Note(Instrument::kMusicBox, 93, 0.3, 0.5f), 0.3f, 0);
      break;
    case 2:  // a door: a latch, a creak, a soft thud
      s.Add(0, Hit(Drum::kSnare, 0.4f, 3), 0.5f, 0.2f);
      // The sine's argument reaches 0.6 * 5.2 = 3.12 at the end, just short of pi, so the creak
      // swells and dies away in one half wave.
      s.Add(At(0.08), ShapedNoise(0.6, 5, 700, 6, [](double t) { return static_cast<float>(std::sin(t * 5.2) * 0.6); }), 0.8f, -0.2f);
      s.Add(At(0.7), Hit(Drum::kKick, 0.7f), 0.6f, 0);
      break;
    case 3:  // footsteps
      for (int i = 0; i < 6; ++i)
        s.Add(At(0.32 * i), ShapedNoise(0.12, 10 + i, 600 + 80 * (i % 2), 1.2, [](double t) { return static_cast<float>(std::exp(-t * 40)); }),
              0.9f, i % 2 ? 0.3f : -0.3f);
      break;
    case 4:  // a wave comes in and draws back
      s.Add(0, ShapedNoise(3.2, 21, 900, 0.5, [](double t) { return static_cast<float>(std::sin(3.14159 * t / 3.2) * (0.6 + 0.4 * std::sin(t * 2.1))); }),
            0.8f, -0.2f);
      s.Add(At(0.3), ShapedNoise(2.6, 22, 3000, 0.7, [](double t) { return static_cast<float>(0.4 * std::sin(3.14159 * t / 2.6)); }), 0.6f, 0.3f);
      break;
    case 5: {  // the school chime: four bells, twice
      const int tune[] = {76, 72, 74, 67, 67, 74, 76, 72};
      for (int i = 0; i < 8; ++i) s.Add(At(0.55 * i), Note(Instrument::kBell, tune[i], 0.5, 0.8f), 0.45f, 0);
      break;
    }
    case 6: {  // a bird: quick falling whistles
      for (int chirp = 0; chirp < 3; ++chirp) {
        Mono m(At(0.12));
        double phase = 0;
        for (std::size_t i = 0; i < m.size(); ++i) {
          const double t = static_cast<double>(i) / kSampleRate;
          // Summing the momentary frequency keeps the wave unbroken while the pitch falls from
          // 4200 Hz to 4200 - 9000 * 0.12 = 3120 Hz.
          phase += (4200 - 9000 * t) / kSampleRate;
          m[i] = Sine(phase) * static_cast<float>(std::sin(3.14159 * t / 0.12));
        }
        // The last chirp waits an extra 0.2 s: the three start at 0, 0.18 and 0.56 s.
        s.Add(At(0.18 * chirp + (chirp == 2 ? 0.2 : 0)), m, 0.35f, 0.4f);
      }
      break;
    }
    case 7:  // a telephone: two rings of two tones
      for (int ring = 0; ring < 2; ++ring) {
        Mono m(At(0.8));
        for (std::size_t i = 0; i < m.size(); ++i) {
          const double t = static_cast<double>(i) / kSampleRate;
          // Loudness drops to 0.3 for the second half of every 0.05 s, which gives the ring a 20
          // Hz rattle.
          const float gate = std::fmod(t, 0.05) < 0.025 ? 1.0f : 0.3f;
          m[i] = gate * 0.5f * (Sine(t * 1300) + Sine(t * 1700));
        }
        s.Add(At(1.3 * ring), m, 0.3f, 0);
      }
      break;
    case 8:  // a gust of wind
      s.Add(0, ShapedNoise(2.4, 31, 500, 0.4, [](double t) { return static_cast<float>(std::pow(std::sin(3.14159 * t / 2.4), 2)); }), 0.9f, -0.4f);
      s.Add(0, ShapedNoise(2.4, 32, 1400, 3, [](double t) { return static_cast<float>(0.5 * std::pow(std::sin(3.14159 * t / 2.4), 3)); }), 0.7f, 0.4f);
      break;
    case 9:  // thunder: a crack and a long rumble
      s.Add(0, ShapedNoise(0.3, 41, 2500, 0.5, [](double t) { return static_cast<float>(std::exp(-t * 12)); }), 0.8f, 0.2f);
      s.Add(At(0.1), ShapedNoise(3.5, 42, 90, 0.7, [](double t) { return static_cast<float>(std::exp(-t * 0.9) * (1 + 0.5 * std::sin(t * 9))); }), 2.5f, -0.1f);
      break;
    case 10:  // a heartbeat, three times
      for (int beat = 0; beat < 3; ++beat) {
        s.Add(At(0.8 * beat), Hit(Drum::kKick, 0.9f), 0.8f, 0);
        s.Add(At(0.8 * beat + 0.22), Hit(Drum::kKick, 0.6f), 0.7f, 0);
      }
      break;
    case 11: {  // sparkles: a rising run of small bells
      const int run[] = {84, 88, 91, 96, 100, 103};
      for (int i = 0; i < 6; ++i) s.Add(At(0.07 * i), Note(Instrument::kMusicBox, run[i], 0.1, 0.7f), 0.35f, -0.5f + 0.2f * i);
      break;
    }
    default:
      throw std::out_of_range("no such effect");
  }
  return s;
}

// A vowel: glottal pulses through three formant resonators.
Mono Vowel(double pitch, double seconds, double f1, double f2, double f3) {
  Mono m(At(seconds));
  BandPass a(f1, 8), b(f2, 10), c(f3, 12);
  double phase = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phase += pitch * (1 + 0.01 * Sine(t * 5.5)) / kSampleRate;
    // A ramp falling from 1 to -1 once per cycle; its many harmonics give the resonators something
    // to pick out.
    const float pulse = static_cast<float>(1 - 2 * (phase - std::floor(phase)));
    // Rises over the first 1/30 s and falls over the last 1/20 s, so the vowel neither starts nor
    // stops with a click.
    const float envelope = static_cast<float>(std::min({1.0, t * 30, (seconds - t) * 20}));
    m[i] = (a.Process(pulse) + 0.6f * b.Process(pulse) + 0.25f * c.Process(pulse)) * envelope;
  }
  return m;
}

}  // namespace

Stereo PlayEffect(int index) {
  Stereo s = Effect(index);
  s.Reverb(0.15f);
  s.Normalize(0.8f);
  return s;
}

Stereo PlayTestVoice() {
  // "a-i-u-e-o", sung brightly: formants of the five vowels.
  struct Sung {
    double pitch, seconds, f1, f2, f3;
  };
  const Sung phrase[] = {{330, 0.22, 800, 1200, 2600}, {370, 0.18, 300, 2300, 3000}, {392, 0.18, 330, 1300, 2400},
                         {370, 0.2, 500, 1900, 2600},  {440, 0.42, 500, 850, 2500}};
  Stereo s(At(0.1));
  double at = 0.02;
  for (const Sung& v : phrase) {
    // Each vowel lasts 0.03 s longer than the step to the next, so their fades overlap: the first
    // runs from 0.02 to 0.27 s and the second enters at 0.24 s.
    s.Add(At(at), Vowel(v.pitch, v.seconds + 0.03, v.f1, v.f2, v.f3), 1.0f, 0);
    at += v.seconds;
  }
  s.Reverb(0.1f);
  s.Normalize(0.8f);
  return s;
}

}  // namespace mkdemo

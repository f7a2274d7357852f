/*
 * Composes and renders a whole piece from a track's key, progression, style and seed. The
 * progression becomes a list of chords that both the accompaniment and the melody cycle through
 * bar by bar. Melody works purely in beats and scale steps and returns events; Band turns beats
 * into sample positions and mixes every note and drum hit into one stereo buffer. PlayMusic drives
 * both, then adds reverb, folds the tail and normalizes, in that order. The random choices come
 * from a generator seeded by the track, and the order of the draws is part of the tune.
 */
#include "tools/mkdemo/music.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

namespace mkdemo {
namespace {

using demo::MusicStyle;

struct Key {
  int root;
  bool minor;
  // The MIDI note of a scale step counted from the tonic (may be negative or past 7).
  int Step(int step) const {
    static const int kMajor[] = {0, 2, 4, 5, 7, 9, 11}, kMinor[] = {0, 2, 3, 5, 7, 8, 10};
    // Rounds the octave down for negative steps too, so that index stays within 0 to 6. Step -1
    // gives octave -1 and index 6, in major one semitone below the root; step 9 gives octave 1 and
    // index 2.
    const int octave = (step >= 0 ? step / 7 : (step - 6) / 7), index = step - octave * 7;
    return root + 12 * octave + (minor ? kMinor : kMajor)[index];
  }
};

struct Chord {
  int degree;             // 0-based scale step of its root
  std::vector<int> notes;  // MIDI, root position around the tonic's octave
};

// Stacks every second scale step: in major on root 60, degree 0 gives 60, 64, 67, and the seventh
// adds 71.
Chord ChordOn(const Key& key, int degree, bool seventh) {
  Chord c{degree, {key.Step(degree), key.Step(degree + 2), key.Step(degree + 4)}};
  if (seventh) c.notes.push_back(key.Step(degree + 6));
  // The natural minor scale has a whole tone below the tonic; raising the chord's third makes it a
  // semitone. With root 57 the chord 64, 67, 71 becomes 64, 68, 71.
  if (key.minor && degree == 4) c.notes[1] += 1;  // the dominant's leading note
  return c;
}

// "1 5 6 4" becomes 0, 4, 5, 3. Reading stops at the first thing that is not a number. At least
// one degree is needed, since bars are later taken modulo the number of chords.
std::vector<int> Degrees(const char* progression) {
  std::vector<int> d;
  std::istringstream in(progression);
  for (int v; in >> v;) d.push_back(v - 1);
  return d;
}

struct Event {
  // Counted from the start of the phrase while it is being built, and from the start of the piece
  // once Compose has shifted it.
  double beat;
  double length;  // beats
  int note;       // MIDI; below 0 is a rest
};

// The melody: four-bar phrases A B A C …, notes on chord tones at the strong
// beats and scale steps between, each phrase ending on a chord tone and the
// piece on the tonic.
class Melody {
 public:
  // The track is kept by reference and must outlive this object. The raw generator output is used
  // without library distributions, so a seed gives the same tune everywhere.
  Melody(const demo::MusicTrack& t, const Key& key, int beatsPerBar, std::vector<Chord> chords)
      : track_(t), key_(key), beats_(beatsPerBar), chords_(std::move(chords)), random_(t.seed) {}

  // Call it once: the events gather in all_, which is not cleared.
  std::vector<Event> Compose() {
    std::vector<std::vector<Event>> phrases;
    // Only whole phrases get a melody. With 10 bars the last two have accompaniment alone, and
    // with fewer than 4 there is no melody.
    const int count = track_.bars / 4;
    // Both phrases are composed up front so that later rounds can repeat them note for note. A
    // progression whose length divides 8 keeps those repeats over the chords they were written
    // for.
    std::vector<Event> a = Phrase(0, false), b = Phrase(4, false);
    for (int p = 0; p < count; ++p) {
      const bool last = p == count - 1;
      std::vector<Event> phrase;
      // The last phrase is always composed afresh with a final ending, even where a repeat would
      // be due: with 8 bars the second phrase is Phrase(4, true) and not b.
      switch (p % 4) {
        case 0: phrase = last ? Phrase(0, true) : a; break;
        case 1: phrase = last ? Phrase(4, true) : b; break;
        case 2: phrase = last ? Phrase(8, true) : Vary(a, 8); break;
        default: phrase = Phrase(12, last); break;
      }
      for (Event e : phrase) {
        e.beat += p * 4.0 * beats_;
        all_.push_back(e);
      }
    }
    return all_;
  }

 private:
  // Each row adds up to one bar, 4 or 3 beats. A new row must do so too, because Phrase starts
  // every bar at its own beat and would otherwise leave gaps or overlaps.
  const std::vector<std::vector<double>>& Rhythms() const {
    static const std::vector<std::vector<double>> kFour = {{2, 1, 1}, {1, 1, 1, 1}, {1.5, 0.5, 2}, {0.5, 0.5, 1, 2},
                                                           {1, 0.5, 0.5, 2}, {1, 1, 2}, {3, 1}, {1.5, 0.5, 1, 1}};
    static const std::vector<std::vector<double>> kThree = {{2, 1}, {1, 1, 1}, {1.5, 0.5, 1}, {3}, {1, 2}};
    return beats_ == 3 ? kThree : kFour;
  }

  bool Pentatonic() const { return track_.style == MusicStyle::kFestival; }

  // Looks up to three steps either way for the chord's root, third or fifth. Neighbouring chord
  // tones are at most three steps apart, so one is always found.
  int NearestChordTone(int step, const Chord& chord) {
    int best = step, bestDistance = 100;
    for (int candidate = step - 3; candidate <= step + 3; ++candidate) {
      // The second modulo brings negative remainders into 0 to 6.
      const int rel = ((candidate - chord.degree) % 7 + 7) % 7;
      if (rel != 0 && rel != 2 && rel != 4) continue;
      // Doubling the distance leaves the random bit to decide only between equally near tones: one
      // step away scores 2 or 3, two steps 4 or 5.
      const int distance = std::abs(candidate - step) * 2 + static_cast<int>(random_() % 2);
      if (distance < bestDistance) best = candidate, bestDistance = distance;
    }
    return best;
  }

  // The melody's range, from the sixth above the root to the second two octaves up; in major that
  // is root + 9 to root + 26.
  int Clamp(int step) const { return std::clamp(step, 5, 15); }

  std::vector<Event> Phrase(int firstBar, bool final) {
    std::vector<Event> out;
    for (int bar = 0; bar < 4; ++bar) {
      const Chord& chord = chords_[(firstBar + bar) % chords_.size()];
      const bool closing = bar == 3;
      // The closing bar has two notes, 2 + 2 beats or 1 + 2 in three-time, so that each phrase
      // comes to rest on a long one.
      std::vector<double> rhythm = closing ? std::vector<double>{beats_ == 3 ? 1.0 : 2.0, beats_ == 3 ? 2.0 : 2.0}
                                           : Rhythms()[random_() % Rhythms().size()];
      double beat = bar * beats_;
      for (std::size_t i = 0; i < rhythm.size(); ++i) {
        // Beats are counted from the phrase's start, so in three-time every other bar begins on an
        // odd beat; the test of i keeps those downbeats strong.
        const bool strong = std::fmod(beat, 2.0) == 0 || i == 0;
        if (strong) {
          // A strong note moves by -2 to +2 steps and then settles on a chord tone.
          step_ = NearestChordTone(Clamp(step_ + static_cast<int>(random_() % 5) - 2), chord);
        } else {
          // Weak notes move by one step, or by two a quarter of the time. The corrections below
          // turn the line back near the edges of the range: 5 becomes 7, and 15 becomes 13.
          const int move = (random_() % 4 == 0) ? 2 : 1;
          step_ += (random_() % 2 ? move : -move);
          if (step_ < 6) step_ += 2;
          if (step_ > 14) step_ -= 2;
        }
        if (Pentatonic()) {
          const int rel = ((step_ % 7) + 7) % 7;
          // Avoids the fourth and seventh steps by moving up one, which leaves a five-note scale:
          // step 10 becomes 11.
          if (rel == 3 || rel == 6) step_ += 1;
        }
        // Step 7 is the tonic an octave above the root. The final note goes there whatever the
        // chord; other phrases end on a tone of their last chord.
        if (closing && i + 1 == rhythm.size()) step_ = final ? 7 : NearestChordTone(step_, chord);
        // In the ambient style every second note of a bar is silent. The line still moves through
        // it, so the next note starts from the unheard step.
        const bool rest = track_.style == MusicStyle::kAmbient && i % 2 == 1;
        out.push_back({beat, rhythm[i], rest ? -1 : key_.Step(Clamp(step_))});
        beat += rhythm[i];
      }
    }
    return out;
  }

  // The phrase again with a new last bar.
  std::vector<Event> Vary(const std::vector<Event>& phrase, int firstBar) {
    std::vector<Event> out;
    for (const Event& e : phrase)
      if (e.beat < 3 * beats_) out.push_back(e);
    // A full phrase is composed although only its last bar is kept; this also advances step_ and
    // the generator, which shapes whatever follows.
    std::vector<Event> ending = Phrase(firstBar, false);
    for (const Event& e : ending)
      if (e.beat >= 3 * beats_) out.push_back(e);
    return out;
  }

  const demo::MusicTrack& track_;
  Key key_;
  int beats_;
  std::vector<Chord> chords_;
  std::mt19937 random_;
  // Starts on the third above the upper tonic and carries over from phrase to phrase, so the line
  // continues where the last composed phrase ended.
  int step_ = 9;
  std::vector<Event> all_;
};

struct Voices {
  Instrument melody;
  float melodyGain;
  Instrument harmony;  // sustained chords
  // Applied to each note of the chord, so a triad sounds with three voices at this gain.
  float harmonyGain;
};

Voices VoicesOf(MusicStyle s) {
  switch (s) {
    case MusicStyle::kBallad: return {Instrument::kElectricPiano, 0.5f, Instrument::kStrings, 0.10f};
    case MusicStyle::kPop: return {Instrument::kPluck, 0.55f, Instrument::kPad, 0.08f};
    case MusicStyle::kWaltz: return {Instrument::kFlute, 0.45f, Instrument::kStrings, 0.09f};
    case MusicStyle::kAmbient: return {Instrument::kBell, 0.35f, Instrument::kPad, 0.14f};
    case MusicStyle::kCafe: return {Instrument::kVibraphone, 0.5f, Instrument::kPad, 0.05f};
    case MusicStyle::kFestival: return {Instrument::kFlute, 0.5f, Instrument::kPad, 0.05f};
    case MusicStyle::kTension: return {Instrument::kPiano, 0.45f, Instrument::kStrings, 0.12f};
    case MusicStyle::kSorrow: return {Instrument::kPiano, 0.55f, Instrument::kStrings, 0.09f};
    case MusicStyle::kMarch: return {Instrument::kBrass, 0.4f, Instrument::kStrings, 0.09f};
    case MusicStyle::kLullaby: return {Instrument::kMusicBox, 0.5f, Instrument::kPad, 0.10f};
  }
  return {};
}

class Band {
 public:
  // The buffer has four seconds beyond the music for notes still ringing and the reverb: 16 bars
  // of four beats at 120 bpm take 32 + 4 seconds.
  Band(const demo::MusicTrack& t, int beatsPerBar)
      : style_(t.style), beats_(beatsPerBar), secondsPerBeat_(60.0 / t.bpm),
        mix_(static_cast<std::size_t>(t.bars * beatsPerBar * 60.0 / t.bpm * kSampleRate) + 4 * kSampleRate) {}

  void Play(Instrument i, double beat, double beats, int note, float gain, float pan, std::uint32_t seed = 1) {
    // Notes are held for 95% of their length, so repeated notes stay distinct.
    mix_.Add(At(beat), Note(i, note, beats * secondsPerBeat_ * 0.95, 1.0f, seed), gain, pan);
  }
  void Strike(mkdemo::Drum d, double beat, float gain, float pan = 0, std::uint32_t seed = 1) {
    mix_.Add(At(beat), Hit(d, 1.0f, seed), gain, pan);
  }

  // Everything under the melody for one bar.
  void Accompany(int bar, const Chord& chord, const Chord& next) {
    const double b0 = bar * beats_;
    // Two octaves below the chord's root.
    const int bass = chord.notes[0] - 24;
    // The offsets added for drum hits reach 27 at most, less than the 31 between bars, so seeded
    // hits get other seeds in each bar.
    const std::uint32_t seed = static_cast<std::uint32_t>(bar * 31 + 7);
    switch (style_) {
      case MusicStyle::kBallad:
      case MusicStyle::kLullaby: {
        const Instrument arp = style_ == MusicStyle::kBallad ? Instrument::kPiano : Instrument::kMusicBox;
        // Up and down the five tones in half beats. For the chord 60, 64, 67 that is 48, 55, 60,
        // 64, 67, 64, 60, 55.
        const int pattern[] = {0, 1, 2, 3, 4, 3, 2, 1};
        const int tones[] = {chord.notes[0] - 12, chord.notes[2] - 12, chord.notes[0], chord.notes[1], chord.notes[2]};
        for (int i = 0; i < 2 * beats_; ++i)
          Play(arp, b0 + i * 0.5, 1.0, tones[pattern[i % 8]], style_ == MusicStyle::kBallad ? 0.22f : 0.16f, -0.3f + 0.1f * (i % 4));
        Play(Instrument::kBass, b0, beats_ / 2.0, bass, 0.35f, 0);
        Play(Instrument::kBass, b0 + beats_ / 2.0, beats_ / 2.0, bass + 7, 0.28f, 0);
        break;
      }
      case MusicStyle::kPop:
        // Eighth notes on the root; the last leaps an octave to lead into the next bar.
        for (int i = 0; i < 8; ++i) Play(Instrument::kBass, b0 + i * 0.5, 0.45, bass + (i == 7 ? 12 : 0), 0.32f, 0);
        for (int beat : {1, 3})
          for (int n : chord.notes) Play(Instrument::kPiano, b0 + beat, 0.5, n, 0.12f, 0.25f);
        Strike(Drum::kKick, b0, 0.55f);
        Strike(Drum::kKick, b0 + 2.5, 0.4f);
        Strike(Drum::kKick, b0 + 2, 0.5f);
        Strike(Drum::kSnare, b0 + 1, 0.28f, 0.1f, seed);
        Strike(Drum::kSnare, b0 + 3, 0.3f, 0.1f, seed + 1);
        for (int i = 0; i < 8; ++i) Strike(Drum::kHat, b0 + i * 0.5, i % 2 ? 0.09f : 0.14f, 0.4f, seed + i);
        break;
      case MusicStyle::kWaltz:
        Play(Instrument::kBass, b0, 1, bass, 0.35f, 0);
        for (int beat : {1, 2})
          for (int n : chord.notes) Play(Instrument::kPluck, b0 + beat, 0.9, n, 0.14f, 0.3f, seed + beat + n);
        break;
      case MusicStyle::kAmbient:
        Play(Instrument::kBass, b0, beats_, bass, 0.22f, 0);
        Play(Instrument::kBell, b0 + 2, 2, chord.notes[2] + 12, 0.12f, 0.5f);
        break;
      case MusicStyle::kCafe: {
        // The walking bass takes root, third and fifth, then the semitone below the next chord's
        // root, which pulls into the coming bar. This is the only use of `next`.
        const int walk[] = {chord.notes[0], chord.notes[1], chord.notes[2], next.notes[0] - 1};
        for (int i = 0; i < 4; ++i) Play(Instrument::kBass, b0 + i, 0.9, walk[i] - 24, 0.34f, 0);
        for (double at : {0.0, 1.5})
          for (int n : chord.notes) Play(Instrument::kElectricPiano, b0 + at, 0.8, n, 0.11f, -0.3f);
        for (int i = 0; i < 4; ++i) Strike(Drum::kBrush, b0 + i, i % 2 ? 0.22f : 0.12f, 0.3f, seed + i);
        // The shaker falls about two thirds into each beat, which gives the swing.
        for (int i = 0; i < 4; ++i) Strike(Drum::kShaker, b0 + i + 0.66, 0.08f, -0.4f, seed + 9 + i);
        break;
      }
      case MusicStyle::kFestival: {
        const int tones[] = {chord.notes[0], chord.notes[1], chord.notes[2], chord.notes[0] + 12};
        // i * 3 % 4 runs 0, 3, 2, 1, so the koto plays the root and then falls from its octave
        // through fifth and third, twice a bar.
        for (int i = 0; i < 8; ++i) Play(Instrument::kKoto, b0 + i * 0.5, 0.5, tones[(i * 3) % 4], 0.2f, 0.35f, seed + i);
        Strike(Drum::kTaiko, b0, 0.6f);
        Strike(Drum::kTaiko, b0 + 1.5, 0.4f, 0, seed + 2);
        Strike(Drum::kTaiko, b0 + 2, 0.55f, 0, seed + 3);
        for (int i = 0; i < 8; ++i) Strike(Drum::kShaker, b0 + i * 0.5, 0.1f, -0.3f, seed + 20 + i);
        Play(Instrument::kBass, b0, 2, bass, 0.25f, 0);
        break;
      }
      case MusicStyle::kTension:
        // Strings repeat the root an octave above the bass, and every fourth stroke jumps one
        // octave more.
        for (int i = 0; i < 8; ++i) Play(Instrument::kStrings, b0 + i * 0.5, 0.4, bass + 12 + (i % 4 == 3 ? 12 : 0), 0.16f, -0.2f);
        Strike(Drum::kKick, b0, 0.5f);
        Strike(Drum::kKick, b0 + 0.35, 0.35f);
        Play(Instrument::kBass, b0, beats_, bass, 0.3f, 0);
        break;
      case MusicStyle::kSorrow:
        for (int i = 0; i < beats_; ++i) {
          const int tones[] = {chord.notes[0] - 12, chord.notes[2] - 12, chord.notes[1], chord.notes[2] - 12};
          Play(Instrument::kPiano, b0 + i, 1.2, tones[i % 4], 0.2f, -0.25f);
        }
        Play(Instrument::kBass, b0, beats_, bass, 0.22f, 0);
        break;
      case MusicStyle::kMarch:
        // The bass alternates between the root and the note seven semitones above it.
        for (int i = 0; i < 4; ++i) Play(Instrument::kBass, b0 + i, 0.8, bass + (i % 2 ? 7 : 0), 0.34f, 0);
        for (int i = 0; i < 8; ++i) Strike(Drum::kSnare, b0 + i * 0.5, i % 4 == 0 ? 0.3f : 0.14f, 0.15f, seed + i);
        Strike(Drum::kKick, b0, 0.5f);
        Strike(Drum::kKick, b0 + 2, 0.45f);
        break;
    }
  }

  Stereo& Mix() { return mix_; }
  // Rounded down to a whole sample: beat 2 at 120 bpm is one second, kSampleRate samples in.
  std::size_t At(double beat) const { return static_cast<std::size_t>(beat * secondsPerBeat_ * kSampleRate); }

 private:
  MusicStyle style_;
  int beats_;
  double secondsPerBeat_;
  Stereo mix_;
};

}  // namespace

Stereo PlayMusic(const demo::MusicTrack& track) {
  const int beats = track.style == MusicStyle::kWaltz ? 3 : 4;
  const Key key{track.root, track.minor};
  const bool sevenths = track.style == MusicStyle::kCafe;
  std::vector<Chord> chords;
  for (int d : Degrees(track.progression)) chords.push_back(ChordOn(key, d, sevenths));

  Band band(track, beats);
  const Voices voices = VoicesOf(track.style);
  for (int bar = 0; bar < track.bars; ++bar) {
    const Chord& chord = chords[bar % chords.size()];
    // Wraps round the progression, so the last bar also has a chord to lead to.
    const Chord& next = chords[(bar + 1) % chords.size()];
    // The chord lasts the whole bar. Its notes are spread by pitch: n % 3 of 0, 1 or 2 gives a pan
    // of -0.4, 0 or 0.4.
    for (int n : chord.notes) band.Play(voices.harmony, bar * beats, beats, n, voices.harmonyGain, (n % 3 - 1) * 0.4f);
    band.Accompany(bar, chord, next);
  }
  Melody melody(track, key, beats, chords);
  // Raised before each sounding note, so every note has its own seed; rests use none.
  std::uint32_t seed = track.seed;
  for (const Event& e : melody.Compose())
    if (e.note >= 0) band.Play(voices.melody, e.beat, e.length, e.note, voices.melodyGain, 0.1f, ++seed);

  Stereo& mix = band.Mix();
  // The reverb comes before the fold so that its tail is folded too, and the level is set last
  // because both steps change it. The fold gets the length of the music without the spare seconds.
  mix.Reverb(track.style == MusicStyle::kPop || track.style == MusicStyle::kMarch ? 0.18f : 0.3f);
  mix.FoldInto(band.At(track.bars * beats));
  mix.Normalize(0.85f);
  return mix;
}

}  // namespace mkdemo

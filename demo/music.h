// The title's music, M01 … M22 (kind directory "BGM"): each piece is a recipe —
// tempo, key, chord progression, length and style — from which the demo maker
// composes and plays a loopable piece. M20 is the start menu's theme.
#pragma once

namespace demo {

enum class MusicStyle {
  kBallad,    // piano arpeggios, strings, a bell melody
  kPop,       // bass pulse, piano chords, light drums, plucked lead
  kWaltz,     // three beats, plucked chords, flute
  kAmbient,   // long pads and a sparse bell
  kCafe,      // seventh chords, walking bass, brushes, vibraphone
  kFestival,  // pentatonic flute, koto arpeggios, taiko
  kTension,   // pulsing low strings, heartbeat drum
  kSorrow,    // solo piano over strings
  kMarch,     // snare, brass lead, bass
  kLullaby,   // music box over a pad
};

struct MusicTrack {
  const char* file;
  const char* title;
  const char* use;
  int bpm;
  int root;  // MIDI note of the key's tonic
  bool minor;
  const char* progression;  // scale degrees, one chord per bar, repeated
  int bars;
  MusicStyle style;
  unsigned seed;  // picks the melody's rhythm and steps
};

inline constexpr MusicTrack kMusic[] = {
    {"M01", "潮風の朝", "mornings and ordinary days", 104, 60, false, "1 5 6 4", 16, MusicStyle::kPop, 101},
    {"M02", "坂道の教室", "school scenes", 120, 67, false, "1 6 4 5", 24, MusicStyle::kPop, 102},
    {"M03", "放課後の屋上", "after school", 84, 65, false, "4 5 3 6", 12, MusicStyle::kBallad, 103},
    {"M04", "星図を広げて", "QUILBE's theme", 76, 62, false, "1 3 4 5", 12, MusicStyle::kBallad, 104},
    {"M05", "灯台守の孫娘", "PORVIN's theme", 132, 69, false, "1 4 5 1", 24, MusicStyle::kPop, 105},
    {"M06", "図書室の窓", "NESSEL's theme", 96, 64, true, "1 6 3 7", 24, MusicStyle::kWaltz, 106},
    {"M07", "港の喫茶店", "TAVA's theme, the cafe", 100, 58, false, "2 5 1 6", 16, MusicStyle::kCafe, 107},
    {"M08", "オスクの作戦", "comic scenes", 140, 65, false, "1 2 5 1", 24, MusicStyle::kPop, 108},
    {"M09", "夕凪", "quiet evenings", 66, 63, false, "1 4 1 5", 8, MusicStyle::kAmbient, 109},
    {"M10", "夜の商店街", "the arcade at night", 92, 62, true, "1 4 7 3", 16, MusicStyle::kCafe, 110},
    {"M11", "ひとりの帰り道", "loneliness", 72, 57, true, "1 6 3 7", 12, MusicStyle::kSorrow, 111},
    {"M12", "すれ違い", "quarrels and misunderstandings", 88, 60, true, "1 6 4 5", 16, MusicStyle::kTension, 112},
    {"M13", "夏祭り", "the summer festival", 120, 67, false, "1 4 5 1", 24, MusicStyle::kFestival, 113},
    {"M14", "花火", "fireworks", 80, 60, false, "4 5 3 6 2 5 1 1", 16, MusicStyle::kBallad, 114},
    {"M15", "嵐の夜", "the storm", 110, 64, true, "1 7 6 5", 16, MusicStyle::kTension, 115},
    {"M16", "灯りをともす", "resolve, the light comes back", 96, 62, false, "1 5 6 3 4 1 2 5", 16, MusicStyle::kMarch, 116},
    {"M17", "思い出のアルバム", "memories", 84, 65, false, "1 6 4 5", 16, MusicStyle::kLullaby, 117},
    {"M18", "ないしょ話", "secrets and small talk", 96, 67, false, "1 3 4 5", 16, MusicStyle::kCafe, 118},
    {"M19", "別れの駅", "farewells", 70, 59, true, "1 6 4 5", 12, MusicStyle::kSorrow, 119},
    {"M20", "七月の灯台", "main theme (start menu)", 88, 62, false, "1 5 6 3 4 1 4 5", 16, MusicStyle::kBallad, 120},
    {"M21", "エンドロール", "staff roll", 92, 60, false, "4 5 3 6 4 5 1 1", 20, MusicStyle::kBallad, 121},
    {"M22", "また、夏に", "epilogue", 72, 69, false, "1 4 6 5", 12, MusicStyle::kLullaby, 122},
};
inline constexpr int kMusicCount = 22;

// Sound effects SE01 … SE12 (kind directory "SE"); SE02 is the settings
// screen's test sound.
struct SoundEffect {
  const char* file;
  const char* what;
};

inline constexpr SoundEffect kSoundEffects[] = {
    {"SE01", "a bright two-note chime"}, {"SE02", "a single bell (the settings test)"},
    {"SE03", "a door"},                  {"SE04", "footsteps"},
    {"SE05", "a wave on the shore"},     {"SE06", "the school chime"},
    {"SE07", "a bird"},                  {"SE08", "a telephone"},
    {"SE09", "a gust of wind"},          {"SE10", "thunder"},
    {"SE11", "a heartbeat"},             {"SE12", "sparkles"},
};
inline constexpr int kSoundEffectCount = 12;

// The settings screen's test voice: VOICE\PORVIN\A-01A\001.
inline constexpr const char* kTestVoiceCharacter = "PORVIN";
inline constexpr const char* kTestVoiceFolder = "A-01A";
inline constexpr const char* kTestVoiceFile = "001";

}  // namespace demo

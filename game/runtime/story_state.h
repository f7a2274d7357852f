// The running story as one 64 KiB block: a save slot is its byte image, so the
// layout is fixed to the byte and checked at compile time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

constexpr std::size_t kGameBlockSize = 65536;
constexpr int kPlaneCount = 32;
constexpr int kChannelCount = 32;
constexpr int kVoiceSpeakerCount = 64;

// What a picture plane shows, to be rebuilt on resume.
struct PlaneRecord {
  char file[64];
  char layer[64];
  char directory[128];
};

// What a sound channel plays, to be started again on resume.
struct SoundRecord {
  char file[64];
  char secondName[64];
  char directory[128];
};

struct StoryState {
  static constexpr std::size_t kFlagsOffset = 0x4284;
  static constexpr std::size_t kFlagWordCount = (kGameBlockSize - kFlagsOffset) / 4;

  std::uint32_t statement;  // the last statement that passed the gate
  char sceneLabel[64];      // empty: no story runs
  std::uint32_t voiceCounters[kVoiceSpeakerCount];
  char voiceName[64];
  PlaneRecord planes[kPlaneCount];
  std::int32_t planeTransitions[kPlaneCount];
  SoundRecord sounds[kChannelCount];
  std::uint32_t soundLoops[kChannelCount];
  std::uint32_t flags[kFlagWordCount];  // bit sets of the story
};

static_assert(std::endian::native == std::endian::little, "save files are images of little-endian blocks");
static_assert(sizeof(PlaneRecord) == 256 && sizeof(SoundRecord) == 256);
static_assert(offsetof(StoryState, statement) == 0x0000);
static_assert(offsetof(StoryState, sceneLabel) == 0x0004);
static_assert(offsetof(StoryState, voiceCounters) == 0x0044);
static_assert(offsetof(StoryState, voiceName) == 0x0144);
static_assert(offsetof(StoryState, planes) == 0x0184);
static_assert(offsetof(StoryState, planeTransitions) == 0x2184);
static_assert(offsetof(StoryState, sounds) == 0x2204);
static_assert(offsetof(StoryState, soundLoops) == 0x4204);
static_assert(offsetof(StoryState, flags) == StoryState::kFlagsOffset);
static_assert(sizeof(StoryState) == kGameBlockSize);

// What outlasts a story, as one 64 KiB block: SAVE00.DAT is its byte image.
// All zero is the default: normal speed, effects on, full volumes, nothing read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/runtime/story_state.h"

constexpr int kSceneLabelCount = 169;
constexpr int kGalleryEntryCount = 1024;

struct SystemData {
  static constexpr std::size_t kLastingFlagsOffset = 0x1488;
  static constexpr std::size_t kLastingFlagWordCount = (kGameBlockSize - kLastingFlagsOffset) / 4;

  std::uint32_t messageSpeed;  // non-zero: fast
  std::uint32_t effectsOff;
  std::int32_t volumes[3];  // music, voice, effects; linear, -10000 (off) to 0 (full)
  std::uint8_t unused0[0x84 - 0x14];
  std::uint32_t sharedReadMark;  // scenes outside the scene table
  std::uint32_t readMarks[kSceneLabelCount];
  std::uint8_t unused1[0x1088 - 0x32C];
  std::uint8_t gallerySeen[kGalleryEntryCount];
  std::uint32_t lastingFlags[kLastingFlagWordCount];  // indexed as the story's flags
};

static_assert(offsetof(SystemData, messageSpeed) == 0x0000);
static_assert(offsetof(SystemData, effectsOff) == 0x0004);
static_assert(offsetof(SystemData, volumes) == 0x0008);
static_assert(offsetof(SystemData, sharedReadMark) == 0x0084);
static_assert(offsetof(SystemData, readMarks) == 0x0088);
static_assert(offsetof(SystemData, gallerySeen) == 0x1088);
static_assert(offsetof(SystemData, lastingFlags) == SystemData::kLastingFlagsOffset);
static_assert(sizeof(SystemData) == kGameBlockSize);

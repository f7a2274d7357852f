#include <gtest/gtest.h>

#include "game/story/story.h"

namespace {

TEST(VoiceName, UpperCaseWithHyphensAndDoubleByteCharactersKept) {
  const struct {
    const char* label;
    const char* voice;
  } cases[] = {
      {"a_01a", "A-01A"},
      {"pro01", "PRO01"},
      {"C_13B2", "C-13B2"},
      {"", ""},
      // Trail bytes that look like "_" or a small letter belong to their character.
      {"x\x81\x5f_y", "X\x81\x5f-Y"},
      {"\x83\x61z", "\x83\x61Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(VoiceName(c.label), c.voice) << c.label;
}

}  // namespace

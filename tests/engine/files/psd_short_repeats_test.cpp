// Eight short PackBits repeats decoded together: accepted only when all eight
// are repeats of 2 to 8 bytes that fit in the room given.
#include "engine/files/psd_short_repeats.h"

#include <gtest/gtest.h>

#include <vector>

// The decoder exists where the x86-64 vector paths do.
#if ORVANE_X86_VECTORS
namespace VRN {
namespace {

using Bytes = std::vector<BYTE>;

// Eight (header, byte) pairs repeating value i + 1 for lengths[i] bytes.
Bytes Steps(const std::vector<int>& lengths) {
  Bytes steps;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // The inverse of PackBits, where header n repeats 1 - n times: length 3 gives -2, length 1
    // gives 0, which is a literal, and -127 gives 128, which as a byte reads as -128.
    steps.push_back(static_cast<BYTE>(1 - lengths[i]));
    // The values run from 10 to 80, so swapped or misplaced repeats show up in the comparison.
    steps.push_back(static_cast<BYTE>(10 * (i + 1)));
  }
  return steps;
}

TEST(PsdShortRepeats, DecodesOrDeclines) {
  // The decoder needs these instructions, so calling it on a processor without them would crash
  // the test program.
  if (!__builtin_cpu_supports("avx512vbmi") || !__builtin_cpu_supports("avx512vl"))
    GTEST_SKIP() << "no byte permutes on this processor";
  struct Case {
    std::vector<int> lengths;
    std::size_t room;
    bool decoded;
    const char* what;
  } cases[] = {
      {{2, 8, 3, 7, 4, 6, 5, 8}, 64, true, "mixed lengths"},
      {{3, 3, 3, 3, 3, 3, 3, 3}, 24, true, "exactly the room"},
      {{8, 8, 8, 8, 8, 8, 8, 8}, 64, true, "the longest group"},
      {{2, 2, 2, 2, 2, 2, 2, 2}, 16, true, "the shortest group"},
      {{3, 3, 3, 3, 3, 3, 3, 4}, 25, true, "all of one length but the last"},
      {{4, 3, 3, 3, 3, 3, 3, 3}, 25, true, "all of one length but the first"},
      {{8, 8, 8, 8, 8, 8, 8, 8}, 63, false, "one length, one byte more than the room"},
      {{3, 3, 3, 3, 3, 3, 3, 3}, 23, false, "one byte more than the room"},
      {{3, 3, 3, 9, 3, 3, 3, 3}, 64, false, "a repeat of 9"},
      {{3, 3, 3, 3, 3, 3, 3, 1}, 64, false, "a literal of 1 (header 0)"},
      {{3, 3, 3, 3, 3, 3, 3, -127}, 64, false, "a no-op header (-128)"},
  };
  for (const Case& c : cases) {
    const Bytes steps = Steps(c.lengths);
    // The last 16 bytes are a guard behind the area the decoder may write. The filler 0xEE matches
    // none of the repeated values.
    Bytes out(kPsdShortRepeatsOut + 16, 0xEE);
    const std::size_t n = DecodePsdShortRepeats(steps.data(), out.data(), c.room);
    if (!c.decoded) {
      EXPECT_EQ(n, 0u) << c.what;
      EXPECT_EQ(out, Bytes(out.size(), 0xEE)) << c.what << ": nothing written";
      continue;
    }
    Bytes expected;
    // Each repeat's value is the second byte of its pair.
    for (std::size_t i = 0; i < c.lengths.size(); ++i) expected.insert(expected.end(), c.lengths[i], steps[2 * i + 1]);
    ASSERT_EQ(n, expected.size()) << c.what;
    EXPECT_EQ(Bytes(out.begin(), out.begin() + n), expected) << c.what;
    // Bytes between n and kPsdShortRepeatsOut are left unchecked, because the decoder may
    // overwrite them; only the guard has to stay intact.
    EXPECT_EQ(Bytes(out.begin() + kPsdShortRepeatsOut, out.end()), Bytes(16, 0xEE)) << c.what << ": written past";
  }
}

}  // namespace
}  // namespace VRN
#endif

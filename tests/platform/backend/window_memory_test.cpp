// The desktop window's remembered size: read from the reader's preferences,
// fitted to the desktop's usable area, and ignored when it is not a size.
#include "platform/backend/window_memory.h"

#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "support/temp_directory.h"

namespace {

// The smallest size the cases below accept, 320 by 240, is half of this in each direction, so
// changing it calls for another look at them.
constexpr SIZE kClient{640, 480};

struct RememberedCase {
  const char* label;
  const char* values;  // the preferences key's lines
  SIZE workArea;
  std::optional<SIZE> expected;
};

// The order of the members matters: config is built from dir.Host(), so dir must come first, and
// on the way out the guard goes before the directory it points to.
class RememberedWindow : public ::testing::TestWithParam<RememberedCase> {
 protected:
  test::TempDirectory dir;
  test::EnvironmentGuard config{"XDG_CONFIG_HOME", dir.Host()};
};

TEST_P(RememberedWindow, SizeForTheFirstWindow) {
  const RememberedCase& c = GetParam();
  // The file has to be in place before the size is asked for. The case supplies only the value
  // lines, which follow the key's header.
  dir.Write("orvane/registry", std::string("[HKEY_CURRENT_USER\\Software\\Orvane]\n") + c.values);
  const std::optional<SIZE> size = backend::RememberedWindowSize(c.workArea, kClient);
  // This has to be an ASSERT: when only one side holds a size the test stops here, before the
  // empty expectation could be dereferenced.
  ASSERT_EQ(size.has_value(), c.expected.has_value());
  if (size) {
    EXPECT_EQ(size->cx, c.expected->cx);
    EXPECT_EQ(size->cy, c.expected->cy);
  }
}

// The dwords are hexadecimal: 500 by 3c0 is 1280 by 960, and 385 by 200 is 901 by 512. f00 by 870
// is 3840 by 2160, cut on each side to 1024 by 740. 13f is 319, one below the least width, and is
// refused rather than raised. fffffc00 is -1024 as a signed number, and 10000 is 65536, which is
// refused, not clamped.
INSTANTIATE_TEST_SUITE_P(
    Values, RememberedWindow,
    ::testing::Values(
        RememberedCase{"AsLeft", "\"WindowWidth\"=dword:00000500\n\"WindowHeight\"=dword:000003c0\n", {1920, 1050},
                       SIZE{1280, 960}},
        RememberedCase{"NotAWholeScale", "\"WindowWidth\"=dword:00000385\n\"WindowHeight\"=dword:00000200\n",
                       {1920, 1050}, SIZE{901, 512}},
        RememberedCase{"LargerThanTheDesktopIsClamped",
                       "\"WindowWidth\"=dword:00000f00\n\"WindowHeight\"=dword:00000870\n", {1024, 740},
                       SIZE{1024, 740}},
        RememberedCase{"TheLeastSize", "\"WindowWidth\"=dword:00000140\n\"WindowHeight\"=dword:000000f0\n",
                       {1024, 740}, SIZE{320, 240}},
        RememberedCase{"BelowTheLeastSize", "\"WindowWidth\"=dword:0000013f\n\"WindowHeight\"=dword:000000f0\n",
                       {1024, 740}, std::nullopt},
        RememberedCase{"Zero", "\"WindowWidth\"=dword:00000000\n\"WindowHeight\"=dword:00000000\n", {1024, 740},
                       std::nullopt},
        RememberedCase{"NegativeAsWritten", "\"WindowWidth\"=dword:fffffc00\n\"WindowHeight\"=dword:00000300\n",
                       {1024, 740}, std::nullopt},
        RememberedCase{"LargerThanAnyScreen", "\"WindowWidth\"=dword:00010000\n\"WindowHeight\"=dword:00000300\n",
                       {1024, 740}, std::nullopt},
        RememberedCase{"OneSideOnly", "\"WindowWidth\"=dword:00000500\n", {1920, 1050}, std::nullopt},
        RememberedCase{"AString", "\"WindowWidth\"=\"1280\"\n\"WindowHeight\"=dword:000003c0\n", {1920, 1050},
                       std::nullopt},
        RememberedCase{"None", "", {1920, 1050}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// What a run leaves is what the next one reads, on the headless desktop's usable area.
TEST(RememberedWindowRoundTrip, WrittenSizeComesBack) {
  test::TempDirectory dir;
  test::EnvironmentGuard config{"XDG_CONFIG_HOME", dir.Host()};
  const RECT area = backend::headless::Instance().WorkArea();
  const SIZE workArea{area.right - area.left, area.bottom - area.top};
  // Asked before anything is written, this shows that the size found later comes from the write
  // below and not from an earlier run.
  EXPECT_FALSE(backend::RememberedWindowSize(workArea, kClient)) << "nothing kept yet";
  backend::RememberWindowSize(SIZE{900, 700});
  const std::optional<SIZE> size = backend::RememberedWindowSize(workArea, kClient);
  ASSERT_TRUE(size);
  // The write is given no work area, so the limit applies on reading: a side of the desktop
  // shorter than 900 or 700 comes back instead.
  EXPECT_EQ(size->cx, std::min<LONG>(900, workArea.cx));
  EXPECT_EQ(size->cy, std::min<LONG>(700, workArea.cy));
}

}  // namespace

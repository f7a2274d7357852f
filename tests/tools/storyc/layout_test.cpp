// The layout check: the window's own line breaking (22 full-width characters a
// line), and a message warned when its last line, or one between two others,
// holds two characters or fewer.
#include <gtest/gtest.h>

#include "story_fixture.h"
#include "tools/storyc/cp932.h"
#include "tools/storyc/layout.h"

namespace storyc_test {
namespace {

struct LayoutCase {
  const char* name;
  std::string source;  // one message
  std::size_t lines;   // as the window shows them
  bool warned;
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, WarnsOfAShortLine) {
  const LayoutCase& c = GetParam();
  const Compiled compiled = CompileOne("pro02", "; a message\n" + c.source + "\n");
  ASSERT_EQ(compiled.errors, std::vector<std::string>{});
  const storyc::LayoutFigures& layout = compiled.figures.layout;
  EXPECT_EQ(layout.messages, 1u);
  ASSERT_EQ(layout.warnings.size(), c.warned ? 1u : 0u);
  if (c.warned) {
    EXPECT_EQ(layout.warnings[0].file, "story/pro02.story");
    EXPECT_EQ(layout.warnings[0].line, 2);
  }
  std::string text = c.source;
  for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
  storyc::Cp932Encoder encoder;
  EXPECT_EQ(storyc::WindowLines(*encoder.Encode(text)).size(), c.lines);
}

// 22 characters fill a line; the 23rd begins the next.
const std::string k22 = U8(u8"あいうえおかきくけこさしすせそたちつてとなに");

INSTANTIATE_TEST_SUITE_P(
    Storyc, Layout,
    testing::Values(
        LayoutCase{"OneShortLineAlone", U8(u8"うん。"), 1, false},
        LayoutCase{"FullLineExactly", k22, 1, false},
        LayoutCase{"WidowOfTwo", k22 + U8(u8"ぬ。"), 2, true},
        LayoutCase{"BalancedTwoLines", U8(u8"あいうえおかきくけこさしす") + U8(u8"せそたちつてとなにぬねのはひふ。"), 2, false},
        // A closing mark may not begin a line: the character before it goes down too, making "に。".
        LayoutCase{"MarkPullsItsCharacterDown", k22 + U8(u8"。"), 2, true},
        LayoutCase{"ForcedBreakBeforeAShortEnd", U8(u8"灯台が見えた。\\nうん"), 2, true},
        LayoutCase{"ForcedBreakLeavingAShortMiddle", U8(u8"灯台が見えた。\\nあ\\nそれから歩いた。"), 3, true},
        LayoutCase{"ForcedBreakBalanced", U8(u8"灯台が見えた。\\nそれから歩いた。"), 2, false},
        // The speaker's name goes to the plate: only her words are laid out.
        LayoutCase{"SpeakerNameNotCounted", U8(u8"キルベ「") + k22.substr(0, 3 * 19) + U8(u8"ぬねの」"), 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StorycLayout, WindowLinesOfAWidow) {
  // "ぬ。" alone on the second line, as the window draws it.
  const Compiled compiled = CompileOne("pro02", k22 + U8(u8"ぬ。\n"));
  ASSERT_EQ(compiled.figures.layout.warnings.size(), 1u);
  EXPECT_EQ(compiled.figures.layout.warnings[0].shown, k22 + "\xE2\x8F\x8E" + U8(u8"ぬ。"));  // ⏎ between the lines
}

}  // namespace
}  // namespace storyc_test

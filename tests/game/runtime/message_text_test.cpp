// The clean-up and the Japanese line breaking of message text, over lines of
// 44 bytes as the message window wraps them.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/runtime/message_text.h"

namespace {

// The character is a string because it takes two bytes here, so 22 of them fill a line of 44 bytes
// exactly.
std::string Times(int count, const std::string& character) {
  std::string text;
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

struct BreakCase {
  const char* name;
  std::string text;
  std::string broken;
};

// Without this, googletest would print a failing case as the raw bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksByTheRules) {
  std::string text = GetParam().text;
  message_text::BreakLines(text);
  EXPECT_EQ(text, GetParam().broken);
}

// Twenty-one characters and い end at byte 44, which would leave the full stop to open the next
// line, so a full-width space takes the place of い and both go down. A small kana may not open a
// line either, hence two spaces before いっ。. After nineteen characters the closing bracket ends at
// byte 44 and nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        BreakCase{"FullStopTakesThePreviousCharacterDown", Times(21, "あ") + "い。", Times(21, "あ") + "　い。"},
        BreakCase{"ARunOfSmallKanaMovesWithIt", Times(20, "あ") + "いっ。", Times(20, "あ") + "　　いっ。"},
        BreakCase{"AnOpeningBracketLeavesTheLineEnd", Times(21, "あ") + "「い」", Times(21, "あ") + "　「い」"},
        BreakCase{"AnOpeningBracketEarlierStays", Times(19, "あ") + "「い」", Times(19, "あ") + "「い」"},
        BreakCase{"AMarkAfterALineFeedStays", "あ\n。", "あ\n。"},
        BreakCase{"AMarkAtTheStartStays", "。あ", "。あ"},
        BreakCase{"EmptyLinesGo", "\nあ\n\nい", "あ\nい"},
        BreakCase{"AFormFeedAtAPageStartGoes", "\fあ\n\f\fい", "あ\n\fい"},
        BreakCase{"AWrappedLineThatEndsInALineFeedLosesIt", Times(22, "あ") + "\nい", Times(22, "あ") + "い"},
        BreakCase{"HalfACharacterAtTheEndIsKept", "あ\x82", "あ\x82"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both stops go, the one inside the text and the one at its very end.
TEST(MessageCleanUp, EllipsisLosesItsStopTabsAndFullWidthSpacesGo) {
  std::string text = "あ・・・。\tい　う・・・。";
  message_text::CleanUp(text);
  EXPECT_EQ(text, "あ・・・いう・・・");
}

}  // namespace

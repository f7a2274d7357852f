// Statement numbers: where they start, how they step, and that a line added in
// one beat moves no number of another.
#include <gtest/gtest.h>

#include "story_fixture.h"

namespace storyc_test {
namespace {

struct NumberingCase {
  const char* name;
  const char* source;
  std::vector<std::uint32_t> numbers;
};

class Numbering : public testing::TestWithParam<NumberingCase> {};

TEST_P(Numbering, GatesCarryTheNumbers) {
  const Compiled compiled = CompileOne("pro02", GetParam().source);
  ASSERT_EQ(compiled.errors, std::vector<std::string>{});
  EXPECT_EQ(GateNumbers(compiled.Text("pro02.cpp")), GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Storyc, Numbering,
    testing::Values(
        NumberingCase{"StartAt15StepBy2", "one\n@quake\nthree\n", {15, 17, 19}},
        NumberingCase{"BeatRestartsTheCount", "one\ntwo\n== 40\nthree\nfour\n", {15, 17, 40, 42}},
        NumberingCase{"FirstBeatMayBe14", "== 14 opening\none\ntwo\n", {14, 16}},
        NumberingCase{"PinDoesNotMoveTheCount", "== 16\none\ntwo\n#19 added\nthree\n", {16, 18, 19, 20}},
        NumberingCase{"PinMayShareANumber", "one\n#15 two\nthree\n", {15, 15, 17}},
        NumberingCase{"BranchesInTextOrder",
                      "one\n@if story 7 & 4\n  two\n  three\n@else\n  four\n@end\nfive\n", {15, 17, 19, 21, 23}},
        NumberingCase{"NestedBranchAndBeatInside",
                      "one\n@if lasting 317 & 1\n  @if not story 0 & 1\n    two\n  @end\n== 60\n  three\n@end\nfour\n",
                      {15, 17, 60, 62}},
        NumberingCase{"ChoiceTakesNoNumber", "one\n@choice\n- yes\n- no\n", {15}},
        NumberingCase{"CommentsAndBlankLinesTakeNone", "; note\n\none\n   \n; note\ntwo\n", {15, 17}}),
    [](const auto& info) { return std::string(info.param.name); });

// A revision adds a line to the first beat and pins one into the second: every
// statement that was there keeps the number it had, except the first beat's
// lines after the addition.
TEST(StorycNumbering, AddedLinesMoveNoNumberOfAnotherBeat) {
  const Compiled before = CompileOne("pro02", U8(u8"== 15\nあ\nい\n== 40\nう\nえ\nお\n"));
  const Compiled after = CompileOne("pro02", U8(u8"== 15\nあ\n足した\nい\n== 40\nう\n#41 留めた\nえ\nお\n"));
  ASSERT_TRUE(before.errors.empty() && after.errors.empty());
  EXPECT_EQ(GateNumbers(before.Text("pro02.cpp")), (std::vector<std::uint32_t>{15, 17, 40, 42, 44}));
  // あ 15, 足した 17, い moves to 19; the second beat keeps 40, 42, 44 with 41 between.
  EXPECT_EQ(GateNumbers(after.Text("pro02.cpp")), (std::vector<std::uint32_t>{15, 17, 19, 40, 41, 42, 44}));
}

}  // namespace
}  // namespace storyc_test

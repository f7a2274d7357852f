// The continuity facts (@sets, @needs): they make no code and take no number,
// and the check along the scene graph refuses a fact some path lacks.
#include <gtest/gtest.h>

#include <regex>

#include "story_fixture.h"

namespace storyc_test {
namespace {

// The same source with every fact line turned into a comment, so line numbers stay.
std::string WithoutFacts(const std::string& source) {
  static const std::regex fact(R"(^(\s*)@(sets|needs) )", std::regex::multiline);
  return std::regex_replace(source, fact, "$1; ");
}

TEST(StorycFacts, MakeNoCodeAndTakeNoNumber) {
  const std::string source = U8(
      u8"@sets lamp_lit\n"
      u8"== 16\n"
      u8"@needs lamp_lit\n"
      u8"リンネ「灯台」\n"
      u8"@if story 7 & 4\n"
      u8"  @sets promise\n"
      u8"@else\n"
      u8"  @sets promise\n"
      u8"@end\n"
      u8"@if lasting 0 & 1\n"
      u8"  @needs promise\n"
      u8"  two\n"
      u8"@else\n"
      u8"  @needs promise\n"
      u8"@end\n"
      u8"three\n"
      u8"@sets after_all\n"
      u8"@choice\n- a\n- b\n");
  const Compiled with = CompileOne("pro02", source);
  const Compiled without = CompileOne("pro02", WithoutFacts(source));
  ASSERT_EQ(with.errors, std::vector<std::string>{});
  ASSERT_EQ(without.errors, std::vector<std::string>{});
  ASSERT_EQ(with.outputs.size(), without.outputs.size());
  for (std::size_t i = 0; i < with.outputs.size(); ++i) {
    EXPECT_EQ(with.outputs[i].name, without.outputs[i].name);
    EXPECT_EQ(with.outputs[i].text, without.outputs[i].text) << with.outputs[i].name;
  }
  EXPECT_EQ(GateNumbers(with.Text("pro02.cpp")), (std::vector<std::uint32_t>{16, 18, 20}));
}


// Stories of a few scenes on the real graph (the scenes not given play nothing
// and may end any way). pro01 asks twice: pro02 or pro03, both then pro04.
// pro06 leads to pro07a, pro07b (which sets story 7 & 4) or pro07c, then pro08
// goes to pro08b, pro09 and pro11 with the flag, to pro08a, pro10 and pro11 without.
struct ContinuityCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> scenes;
  std::vector<std::string> errors;  // none: the story compiles
};

class Continuity : public testing::TestWithParam<ContinuityCase> {};

TEST_P(Continuity, RefusesAFactSomePathLacks) {
  const Compiled compiled = CompileSome(GetParam().scenes);
  EXPECT_EQ(compiled.errors, GetParam().errors);
  EXPECT_EQ(compiled.outputs.empty(), !GetParam().errors.empty());
}

const std::string kAsk = "one\n@choice\n- a\n- b\n";
const std::string kAskThree = "one\n@choice\n- a\n- b\n- c\n";

INSTANTIATE_TEST_SUITE_P(
    Storyc, Continuity,
    testing::Values(
        ContinuityCase{"NotSetOnOneBranch",
                       {{"pro01", kAsk}, {"pro02", "@sets lamp_lit\none\n"}, {"pro03", "one\n"},
                        {"pro04", "one\n@needs lamp_lit\ntwo\n"}},
                       {"story/pro04.story:2: the fact 'lamp_lit' is needed but not established on the path "
                        "pro01 pro03 pro04"}},
        ContinuityCase{"SetOnBothBranches",
                       {{"pro01", kAsk}, {"pro02", "@sets lamp_lit\none\n"}, {"pro03", "one\n@sets lamp_lit\n"},
                        {"pro04", "one\n@needs lamp_lit\ntwo\n"}},
                       {}},
        ContinuityCase{"NeededBeforeItIsSetInTheSameScene",
                       {{"pro01", "@needs lamp_lit\none\n@sets lamp_lit\n"}},
                       {"story/pro01.story:1: the fact 'lamp_lit' is needed but not established on the path pro01"}},
        ContinuityCase{"SetInsideAnIfOnAFlagTheRoutineSets",
                       {{"pro01", "@set story 7 & 4\n@if story 7 & 4\n  @sets lamp_lit\n@end\n" + kAsk},
                        {"pro04", "@needs lamp_lit\none\n"}},
                       {}},
        ContinuityCase{"SetInsideAnIfOnAFlagNeverSet",
                       {{"pro01", "@if story 7 & 4\n  @sets lamp_lit\n@end\n" + kAsk},
                        {"pro04", "@needs lamp_lit\none\n"}},
                       {"story/pro04.story:1: the fact 'lamp_lit' is needed but not established on the path "
                        "pro01 pro02 pro04"}},
        ContinuityCase{"FlagTheGraphSetsDecidesTheRoute",
                       {{"pro06", kAskThree}, {"pro08", "@if story 7 & 4\n  @sets promise\n@end\none\n"},
                        {"pro09", "@needs promise\none\n"}},
                       {}},
        ContinuityCase{"FlagClearOnTheOtherRoute",
                       {{"pro06", kAskThree}, {"pro08", "@if story 7 & 4\n  @sets promise\n@end\none\n"},
                        {"pro11", "one\n@needs promise\n"}},
                       {"story/pro11.story:2: the fact 'promise' is needed but not established on the path "
                        "pro01 pro04 pro06 pro07a pro08 pro08a pro10 pro11"}},
        ContinuityCase{"LastingFlagMayGoEitherWay",
                       {{"pro01", "@if lasting 0 & 1\n  @sets lamp_lit\n@end\n" + kAsk},
                        {"pro02", "@needs lamp_lit\none\n"}},
                       {"story/pro02.story:1: the fact 'lamp_lit' is needed but not established on the path "
                        "pro01 pro02"}},
        ContinuityCase{"MisspeltFact",
                       {{"pro01", "@sets lamp_lit\n" + kAsk}, {"pro02", "@needs lamp_lt\none\n"}},
                       {"story/pro02.story:1: no scene sets the fact 'lamp_lt' (@sets lamp_lt)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace storyc_test

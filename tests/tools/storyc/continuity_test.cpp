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

}  // namespace
}  // namespace storyc_test

// What the compiler writes: CP932 bytes that survive any execution character
// set, the branches, the choice, the staff roll, and the whole story's table.
#include <gtest/gtest.h>

#include <algorithm>

#include "story_fixture.h"
#include "tools/storyc/cpp_literal.h"
#include "tools/storyc/diagnostics.h"

namespace storyc_test {
namespace {

// The cast matters where char is signed: a byte of 0x80 or more would be negative there and pass
// the comparison. An empty text counts as ASCII.
bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The literal is C++ source text with its quotes, so the bytes B-01 make six characters.
struct LiteralCase {
  const char* name;
  std::string bytes;
  std::string literal;
};

class Literal : public testing::TestWithParam<LiteralCase> {};

TEST_P(Literal, HoldsExactlyTheBytes) { EXPECT_EQ(storyc::CppLiteral(GetParam().bytes), GetParam().literal); }

// The expected literals are escaped twice: "\\225" here stands for the four characters \225 in the
// generated source. A question mark goes out as \077, so two of them can never form a trigraph.
// The input strings "\x81\x40" "7" and "\xB1" "A" are split because a hex escape takes in every
// hex digit after it; joined, the last character would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Storyc, Literal,
    testing::Values(LiteralCase{"PlainAscii", "B-01", "\"B-01\""},
                    LiteralCase{"QuoteBackslashAndQuestion", "a\"b\\c?", "\"a\\042b\\134c\\077\""},
                    LiteralCase{"LineFeed", "a\nb", "\"a\\012b\""},
                    // 表 is 0x95 0x5C: its second byte is a backslash and must stay one byte.
                    LiteralCase{"TrailByteLikeABackslash", "\x95\x5C", "\"\\225\\134\""},
                    // A digit after an escape is a character of its own (three octal digits at most).
                    LiteralCase{"DigitAfterAnEscape", "\x81\x40" "7", "\"\\201\\1007\""},
                    // ｱ (0xB1) is a single byte: the ASCII after it is plain again.
                    LiteralCase{"HalfWidthKanaThenAscii", "\xB1" "A", "\"\\261A\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The second bytes of キ and ベ, 0x4C and 0x78, are the letters L and x in ASCII. They are expected
// as \114 and \170 all the same: both bytes of a two-byte character are escaped, printable or not.
TEST(StorycOutput, SpokenLineInCp932Bytes) {
  const Compiled compiled = CompileOne("pro02", U8(u8"キルベ「表」\n"));
  ASSERT_TRUE(compiled.errors.empty());
  const std::string cpp = compiled.Text("pro02.cpp");
  // キ ル ベ 「 表 」 in CP932.
  EXPECT_NE(cpp.find("ShowMessage(\"\\203\\114\\203\\213\\203\\170\\201\\165\\225\\134\\201\\166\", 1, -1, 0, 24);"),
            std::string::npos)
      << cpp;
  // This looks at the whole generated file, so a raw CP932 or UTF-8 byte outside the message, in a
  // comment for example, fails too.
  EXPECT_TRUE(IsAscii(cpp));
}

// The sixteen statements take the gates 15 to 45 in steps of 2, which ties each expected call to
// its place in the source. The transition shows in the third argument of the picture calls: 1 for
// fade, 0 for cut, and 3 where none is written, as with @event and @char off. Music repeats unless
// "once" is given, which turns the second argument from 1 to 0.
TEST(StorycOutput, PrimitivesWithTheirArguments) {
  const Compiled compiled = CompileOne(
      "pro02", U8(u8"@bg B-06 夕 fade\n@char TAV02 照れ cut\n@char off\n@event E-05 02\n@music M13\n@music M21 once\n"
                  u8"@music stop\n@se se05\n@fade white\n@quake\n@calendar 0726\n@wait\n@window off\n@nameplate off\n"
                  u8"@set story 208 & 1\n@set lasting 0 & 2\n"));
  ASSERT_EQ(compiled.errors, std::vector<std::string>{});
  const std::string cpp = compiled.Text("pro02.cpp");
  // Each search starts at the top of the file, so the list proves that the calls are there; their
  // order rests on the gate numbers inside the strings. The last entry is the ending of a routine
  // without a choice, which returns 0.
  for (const char* call : {
           "if (Gate(15) == 0) ShowBackground(\"B-06\", \"\\227\\133\", 1, 1, 1);",
           "if (Gate(17) == 0) ShowCharacter(\"TAV02\", \"\\217\\306\\202\\352\", 0, 1, 1);",
           "if (Gate(19) == 0) ShowCharacter(nullptr, nullptr, 3, 1, 1);",
           "if (Gate(21) == 0) ShowEvent(\"E-05\", \"02\", 3, 1, 1);",
           "if (Gate(23) == 0) PlayMusic(\"M13\", 1, 1, 1);",
           "if (Gate(25) == 0) PlayMusic(\"M21\", 0, 1, 1);",
           "if (Gate(27) == 0) PlayMusic(nullptr, 1, 1, 1);",
           "if (Gate(29) == 0) PlaySoundEffect(\"se05\", 0, 0, 1);",
           "if (Gate(31) == 0) FadeToColor(0xFFFFFF, 1000);",
           "if (Gate(33) == 0) Quake(15);",
           "if (Gate(35) == 0) ShowCalendar(\"0726\");",
           "if (Gate(37) == 0) { WaitForPlayer(-1); GetStage().texts[Stage::kMessageText].ClearText(1, 1); }",
           "if (Gate(39) == 0) ShowMessageWindow(0, 0, 1, 1, 1);",
           "if (Gate(41) == 0) SetNamePlateVisible(0, 1, 1, 1);",
           "if (Gate(43) == 0) GetGameState().story.flags[208] |= 1u;",
           "if (Gate(45) == 0) GetGameState().system.lastingFlags[0] |= 2u;",
           "  return 0;\n}",
       })
    EXPECT_NE(cpp.find(call), std::string::npos) << call << "\n" << cpp;
}

TEST(StorycOutput, BranchOnStoryAndLastingBits) {
  const Compiled compiled =
      CompileOne("c_16", "@if story 317 & 1\none\n@else\n  @if not lasting 317 & 1\n  two\n  @end\n@end\nthree\n");
  ASSERT_EQ(compiled.errors, std::vector<std::string>{});
  const std::string cpp = compiled.Text("c_16.cpp");
  const std::string expected =
      "  if ((GetGameState().story.flags[317] & 1u) != 0) {  // c_16.story:1\n"
      "    if (Gate(15) == 0) ShowMessage(\"one\", 1, -1, 0, 24);  // c_16.story:2\n"
      "  } else {\n"
      "    if ((GetGameState().system.lastingFlags[317] & 1u) == 0) {  // c_16.story:4\n"
      "      if (Gate(17) == 0) ShowMessage(\"two\", 1, -1, 0, 24);  // c_16.story:5\n"
      "    }\n"
      "  }\n"
      "  if (Gate(19) == 0) ShowMessage(\"three\", 1, -1, 0, 24);  // c_16.story:8\n";
  EXPECT_NE(cpp.find(expected), std::string::npos) << cpp;
  EXPECT_NE(cpp.find("#include \"game/runtime/game_state.h\""), std::string::npos);
}

// Choose is given three answers whatever the source has: with two, the third is nullptr. In the
// second case a comment line stands between @choice and its answers and does not end the list.
TEST(StorycOutput, ChoiceReturnsTheIndex) {
  struct Case {
    const char* source;
    const char* result;
  };
  for (const Case& c : {
           Case{"one\n@choice\n- yes\n- no\n", "  return Choose(\"yes\", \"no\", nullptr);"},
           Case{"one\n@choice\n; the third comes later\n- a\n- b\n- c\n", "  return Choose(\"a\", \"b\", \"c\");"},
       }) {
    const Compiled compiled = CompileOne("pro04", c.source);
    ASSERT_EQ(compiled.errors, std::vector<std::string>{});
    EXPECT_NE(compiled.Text("pro04.cpp").find(c.result), std::string::npos) << compiled.Text("pro04.cpp");
  }
}

TEST(StorycOutput, StaffRollHoldsEachCardForItsStep) {
  const std::vector<storyc::Source> story = DemoStory();
  // Found by the end of its path, since the sources of DemoStory carry the directory they were
  // read from.
  const auto staff = std::find_if(story.begin(), story.end(),
                                  [](const storyc::Source& s) { return s.path.ends_with("/staff.story"); });
  ASSERT_NE(staff, story.end());
  const Compiled compiled = CompileOne("staff", staff->text);
  ASSERT_EQ(compiled.errors, std::vector<std::string>{});
  const std::string cpp = compiled.Text("staff.cpp");
  ASSERT_NE(cpp.find("const DWORD start = GetTickCount();"), std::string::npos);
  // The window and its name plate go first, then the music, then card k at 7800 (k - 1) ms.
  std::size_t at = cpp.find("ShowMessageWindow(0, 0, 1, 1, 1)");
  // Each search begins where the last one matched, so a call out of order is not found. If the
  // window call itself is missing, at is npos, the next search finds nothing and the first
  // assertion here fails.
  for (const std::string next : {"SetNamePlateVisible(0, 1, 1, 1)", "PlayMusic(\"M21\", 0, 1, 1)"}) {
    const std::size_t found = cpp.find(next, at);
    ASSERT_NE(found, std::string::npos) << next;
    at = found;
  }
  // The hold times count from the one start value, not from the card before: card 1 is held until
  // 7800 and card 8 until 62400. Looking for the hold after its card, and for the next card after
  // that hold, makes a swapped or missing step fail.
  for (int card = 1; card <= 8; ++card) {
    const std::string show = "ShowBackground(\"STAFF\", \"0" + std::to_string(card) + "\", 1, 1, 1)";
    const std::string hold = "HoldUntil(*this, start, " + std::to_string(7800 * card) + ")";
    const std::size_t shown = cpp.find(show, at);
    ASSERT_NE(shown, std::string::npos) << show;
    const std::size_t held = cpp.find(hold, shown);
    ASSERT_NE(held, std::string::npos) << hold;
    at = held;
  }
  EXPECT_EQ(cpp.find("ShowBackground", at), std::string::npos) << "no card after the eighth";
}

// An equal time is refused as well as an earlier one. The error belongs to the second @at, and
// comparing the whole list shows that the first one raises none.
TEST(StorycOutput, HoldsMustComeLater) {
  const Compiled compiled = CompileOne("staff", "@at 7800\n@at 7800\n");
  EXPECT_EQ(compiled.errors, std::vector<std::string>{"story/staff.story:2: @at 7800 is not later than the step before"});
}

}  // namespace
}  // namespace storyc_test

// Sources the compiler refuses: each error names the file and line and says
// what is wrong, and nothing is written.
#include <gtest/gtest.h>

#include "story_fixture.h"

namespace storyc_test {
namespace {

struct RefusalCase {
  const char* name;
  std::string label;
  std::string source;
  std::string location;  // the error's "file:line: "
  std::string says;
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

// Only the first error is compared, so a source may raise others after it. The assertion on the
// list has to come first, because errors[0] is read below. The outputs must be empty even when the
// other lines of the source are good.
TEST_P(Refusal, NamesFileAndLine) {
  const RefusalCase& c = GetParam();
  const Compiled compiled = CompileOne(c.label, c.source);
  ASSERT_FALSE(compiled.errors.empty());
  EXPECT_TRUE(compiled.outputs.empty());
  EXPECT_EQ(compiled.errors[0].substr(0, c.location.size()), c.location) << compiled.errors[0];
  EXPECT_NE(compiled.errors[0].find(c.says), std::string::npos) << compiled.errors[0];
}

// Fills in the pro02 label and builds the location from the line: 2 gives "story/pro02.story:2: ".
RefusalCase At(const char* name, const std::string& source, int line, const std::string& says) {
  return {name, "pro02", source, "story/pro02.story:" + std::to_string(line) + ": ", says};
}

INSTANTIATE_TEST_SUITE_P(
    Storyc, Refusal,
    testing::Values(
        At("UnknownBackground", "@bg B-13\n", 1, "no background 'B-13'"),
        At("NightTheClassroomLacks", U8(u8"one\n@bg B-02 夜\n"), 2, U8(u8"has no layer '夜'")),
        At("LayerOnBlack", U8(u8"@bg BLACK 昼\n"), 1, "has no layer"),
        At("CardPastTheCredits", "@bg STAFF 09 fade\n", 1, "has no layer '09'"),
        At("CostumeTheCastLacks", "@char QUI03\n", 1, "no character picture 'QUI03'"),
        At("UnknownExpression", U8(u8"@char POR01 眠い\n"), 1, U8(u8"has no layer '眠い'")),
        At("UnknownEvent", "@event E-38 01\n", 1, "no event picture 'E-38'"),
        At("VariantTheEventLacks", "@event E-37 03\n", 1, "has no layer '03'"),
        At("UnknownMusic", "@music M23\n", 1, "no music 'M23'"),
        At("UnknownEffect", "@se SE13\n", 1, "no sound effect 'SE13'"),
        At("UnknownSpeaker", U8(u8"one\nハルモニア「やあ」\n"), 2, U8(u8"no speaker 'ハルモニア'")),
        At("FourAnswers", "one\n@choice\n- a\n- b\n- c\n- d\n", 6, "at most three answers"),
        At("OneAnswer", "one\n@choice\n- a\n", 2, "two or three answers"),
        At("AnswerLongerThanALine", U8(u8"one\n@choice\n- a\n- あいうえおかきくけこさしすせそたちつてとなにぬ\n"), 4,
           "one line of the message window"),
        At("TextCp932Lacks", U8(u8"one\n🌊の音\n"), 2, "cannot be encoded in CP932"),
        At("TextNotUtf8", "one\n\xFF\xFE\n", 2, "not UTF-8"),
        At("DayOutsideJuly", "@calendar 0801\n", 1, "no calendar day '0801'"),
        At("IfWithoutEnd", "one\n@if story 7 & 4\ntwo\n", 2, "@if without @end"),
        At("ElseWithoutIf", "one\n@else\n", 2, "@else without its @if"),
        At("TwoBitsInOneTest", "@if story 7 & 3\none\n@end\n", 1, "one bit"),
        At("SetCannotClear", "@set not story 208 & 1\n", 1, "nothing clears one"),
        At("FlagWordPastTheBlock", "@if story 12127 & 1\n", 1, "WORD below 12127"),
        At("ChoiceInsideIf", "one\n@if story 7 & 4\n@choice\n@end\n", 3, "cannot stand inside @if"),
        At("StatementAfterTheChoice", "one\n@choice\n- a\n- b\n@quake\n", 5, "only the choice's answers"),
        At("NumbersFall", "== 16\none\ntwo\n#17 three\n", 4, "below the number before it, 18"),
        At("BeatBelowTheLastStatement", "one\ntwo\n== 16\nthree\n", 4, "below the number before it, 17"),
        At("FirstNumberPast16", "== 20\none\n", 2, "14, 15 or 16"),
        At("BeatWithoutStatement", "one\n== 40\n", 2, "a beat with no statement"),
        At("PinOnAControlLine", "one\n#30 @if story 7 & 4\n", 2, "takes no statement number"),
        At("UnknownCommand", "@dance\n", 1, "unknown command @dance"),
        At("TransitionWithoutFile", "@bg fade\n", 1, "usage: @bg"),
        At("LineTooLong", "one\n" + std::string(5000, 'a') + "\n", 2, "longer than 4096 bytes"),
        At("FactWithoutName", "one\n@sets\n", 2, "usage: @sets NAME"),
        At("FactNameInCapitals", "one\n@needs Lamp_lit\n", 2, "usage: @needs NAME"),
        At("FactNameBeginsWithDigit", "one\n@sets 2nd_visit\n", 2, "usage: @sets NAME"),
        At("TwoFactsOnOneLine", "one\n@needs a b\n", 2, "usage: @needs NAME"),
        At("PinOnAFact", "one\n#30 @sets lamp_lit\n", 2, "takes no statement number"),
        At("FactAfterTheChoice", "one\n@choice\n- a\n- b\n@sets lamp_lit\n", 5, "only the choice's answers"),
        At("AlsoALabelOutsideTheGraph", "@also demo2\none\n", 1, "'demo2' is not a label of the scene graph"),
        RefusalCase{"FileOfALabelOutsideTheGraph", "demo", "one\n", "story/demo.story: ",
                    "'demo' is not a label of the scene graph"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StorycRefusal, EmptyRoutine) {
  EXPECT_EQ(CompileOne("pro02", "; nothing yet\n").errors,
            std::vector<std::string>{"story/pro02.story:1: a routine with no statement"});
}

}  // namespace
}  // namespace storyc_test

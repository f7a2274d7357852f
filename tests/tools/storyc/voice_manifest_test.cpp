// voices.tsv: the file each heroine's line plays, numbered as the runtime's
// counters run along every path through the routine, and silent where two
// paths give one number to different lines.
#include <gtest/gtest.h>

#include "story_fixture.h"
#include "tools/storyc/voices.h"

namespace storyc_test {
namespace {

struct ManifestCase {
  const char* name;
  const char* label;
  const char8_t* source;
  const char8_t* manifest;  // rows: voice, scene, number, where, reading, text
};

class VoiceManifest : public testing::TestWithParam<ManifestCase> {};

TEST_P(VoiceManifest, NamesTheFilesTheRuntimeAsksFor) {
  const ManifestCase& c = GetParam();
  const Compiled compiled = CompileOne(c.label, U8(c.source));
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors.front();
  EXPECT_EQ(compiled.Text("voices.tsv"), U8(c.manifest));
}

INSTANTIATE_TEST_SUITE_P(
    Storyc, VoiceManifest,
    testing::Values(
        // Each heroine counts her own lines; narration and the unvoiced count for no one.
        ManifestCase{"CountersPerHeroine", "pro02",
                     u8"キルベ「一」\nカイ「二」\nポルヴィン「三」\n雨。\nキルベ「四」\n",
                     u8"PORVIN\tPRO02\t001\tpro02.story:3\t\t三\n"
                     u8"QUILBE\tPRO02\t001\tpro02.story:1\t\t一\n"
                     u8"QUILBE\tPRO02\t002\tpro02.story:5\t\t四\n"},
        // The runtime finds the speaker in any message, narration written with \ too.
        ManifestCase{"EscapedNarrationStillVoiced", "pro02", u8"\\ネッセル「本」\n",
                     u8"NESSEL\tPRO02\t001\tpro02.story:1\t\t本\n"},
        ManifestCase{"ReadingBesideTheLine", "pro02", u8"ターヴァ「灯」《ひ》\n",
                     u8"TAVA\tPRO02\t001\tpro02.story:1\tひ\t灯\n"},
        // The label's voice name: upper case, "-" for "_"; a shared routine has files under each label.
        ManifestCase{"SharedRoutineUnderBothLabels", "c_06", u8"@also f_03\nキルベ「星」\n",
                     u8"QUILBE\tC-06\t001\tc_06.story:2\t\t星\n"
                     u8"QUILBE\tF-03\t001\tc_06.story:2\t\t星\n"},
        // Her line in one side only: the line after has 001 on one path, 002 on the other.
        ManifestCase{"OneSidedBranch", "pro02",
                     u8"@if story 9 & 1\nキルベ「あ」\n@end\nキルベ「い」\n",
                     u8"QUILBE\tPRO02\t001\tpro02.story:2 pro02.story:4\t\t\n"
                     u8"QUILBE\tPRO02\t002\tpro02.story:4\t\tい\n"},
        // Equal counts on both sides: the sides share their numbers, the line after keeps its own.
        ManifestCase{"BalancedBranch", "pro02",
                     u8"@if story 9 & 1\nキルベ「あ」\n@else\nキルベ「う」\n@end\nキルベ「い」\n",
                     u8"QUILBE\tPRO02\t001\tpro02.story:2 pro02.story:4\t\t\n"
                     u8"QUILBE\tPRO02\t002\tpro02.story:6\t\tい\n"},
        // The same words on both sides are one file that says them.
        ManifestCase{"SameWordsOnBothSides", "pro02",
                     u8"@if story 9 & 1\nキルベ「うん」\n@else\nキルベ「うん」\n@end\n",
                     u8"QUILBE\tPRO02\t001\tpro02.story:2 pro02.story:4\t\tうん\n"},
        // A bit the routine sets decides its own later test: one path only.
        ManifestCase{"SetBitDecidesTheTest", "pro02",
                     u8"@set story 9 & 1\n@if story 9 & 1\nキルベ「あ」\n@else\nキルベ「う」\n@end\n",
                     u8"QUILBE\tPRO02\t001\tpro02.story:3\t\tあ\n"},
        // Two tests of one bit agree: the second branch follows the first.
        ManifestCase{"SameBitTestedTwice", "pro02",
                     u8"@if story 9 & 1\nキルベ「あ」\n@end\n@if not story 9 & 1\nキルベ「う」\n@end\n",
                     u8"QUILBE\tPRO02\t001\tpro02.story:2 pro02.story:5\t\t\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneVoiceName, UpperCaseWithDashes) {
  EXPECT_EQ(storyc::SceneVoiceName("a_01a"), "A-01A");
  EXPECT_EQ(storyc::SceneVoiceName("pro05c"), "PRO05C");
}

}  // namespace
}  // namespace storyc_test

// Messages and choices on the real stage, with a player at the keyboard and
// the mouse: the name plate and the balloon of a speaker on stage, the voice,
// pages typed one by one and confirmed, skip mode running through read text,
// and answers picked by key and by click.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/scene_labels.h"
#include "game/runtime/stage.h"
#include "game/runtime/story_harness.h"
#include "game/runtime/story_pictures.h"
#include "game/runtime/wait_dialog.h"
#include "platform/backend/headless/headless.h"

namespace {

using test::Frame;

// Whether a grey level shows anywhere in a rectangle of the frame.
bool Shows(const Frame& frame, RECT area, unsigned char level) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if ((frame[y * 640 + x] & 0xFFFFFF) == test::Grey(level)) return true;
  return false;
}

RECT Line(int k) {
  const int top = test::kLineTop + test::kLinePitch * k;
  return RECT{test::kLineLeft, top, test::kLineLeft + 528, top + 24};
}
constexpr RECT kNameInk{40, 294, 180, 318};

bool Typed(const Frame& frame, int line) { return Shows(frame, Line(line), test::kInkLevel); }

std::string Times(int count, const std::string& character) {
  std::string text;
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

class Messages : public test::StoryHarness {
 protected:
  Messages() {
    const std::string voice = directory_.Host("VOICE/QUILBE/A-01A/001.WMA");
    std::filesystem::create_directories(std::filesystem::path(voice).parent_path());
    std::filesystem::copy_file(std::filesystem::path(ORVANE_TEST_SOUNDS) / "tone-440-2s.wma", voice);
  }
  static void WaitFor(const std::function<bool(const Frame&)>& condition, const char* what) {
    EXPECT_TRUE(WaitForScreen(condition)) << what;
  }
};

TEST_F(Messages, ASpeakerOnStageGetsPlateBalloonAndVoiceAndEachPageWaitsForThePlayer) {
  std::atomic<int> confirmed{0};
  Play(
      [&](CMainScenario& s) {
        s.ShowCharacter("QUI01", "通常", 0, 1, 1);
        StoreText(GetGameState().story.voiceName, "A-01A");
        // Four lines: three on the first page, one on the second.
        s.ShowMessage(("キルベ「" + Times(66, "あ") + Times(10, "い") + "」").c_str(), 1, 1, 0, 24);
        EXPECT_EQ(confirmed.load(), 2) << "both pages waited for the player";
        Stage& stage = GetStage();
        EXPECT_TRUE(stage.messageWindow[Stage::kBalloonWindow].IsVisible()) << "QUI stands on stage";
        EXPECT_FALSE(stage.messageWindow[Stage::kPlainWindow].IsVisible());
        EXPECT_TRUE(stage.messageWindow[Stage::kNamePlate].IsVisible());
        const StoryState& story = GetGameState().story;
        EXPECT_EQ(SavedText(story.sounds[1].file), "QUILBE\\A-01A\\001");
        EXPECT_EQ(story.voiceCounters[0], 1u);

        s.ShowMessage("ただの地の文。", 0, 0, 0, 24);
        EXPECT_TRUE(stage.messageWindow[Stage::kPlainWindow].IsVisible()) << "no speaker: the plain window";
        EXPECT_FALSE(stage.messageWindow[Stage::kNamePlate].IsVisible());
        EXPECT_EQ(SavedText(story.sounds[1].file), "") << "the voice stopped";
        EXPECT_EQ(story.voiceCounters[0], 1u);
      },
      [&] {
        WaitFor([](const Frame& f) { return Typed(f, 2) && Shows(f, kNameInk, test::kInkLevel); }, "the first page");
        ++confirmed;
        Press(VK_RETURN);
        WaitFor([](const Frame& f) { return Typed(f, 0) && !Typed(f, 1); }, "the second page");
        ++confirmed;
        Click({320, 200});
      });
}

TEST_F(Messages, SkipModeRunsThroughReadTextAndStopsAtUnreadText) {
  std::atomic<bool> clicked{false};
  Play(
      [&](CMainScenario& s) {
        GameState& state = GetGameState();
        state.system.readMarks[CBaseScenario::SceneIndex("a_01a")] = 20;
        ASSERT_EQ(s.EnterScene("a_01a"), 0);
        ASSERT_EQ(CBaseScenario::StartSkipMode(), 1);
        for (std::uint32_t n : {10u, 15u}) {
          if (!s.Gate(n)) s.ShowMessage("ポルヴィン「読んだ台詞」", 1, -1, 0, 24);
          EXPECT_TRUE(GetWaitDialog().IsRunning()) << "statement " << n;
        }
        EXPECT_EQ(state.story.sounds[1].file[0], '\0') << "no voice while skipping";
        EXPECT_EQ(state.story.voiceCounters[1], 2u) << "the counter still advances";
        // Two lines, where the read ones took one: the player knows it when he sees it.
        if (!s.Gate(20)) s.ShowMessage(("ポルヴィン「" + Times(30, "う") + "」").c_str(), 1, 0, 0, 24);
        EXPECT_FALSE(state.skipMode);
        EXPECT_FALSE(GetWaitDialog().IsRunning());
        EXPECT_TRUE(clicked) << "the unread line waited for the player";
      },
      [&] {
        WaitFor(
            [](const Frame& f) {
              return Typed(f, 1) && !Shows(f, RECT{200, 200, 440, 260}, 90);
            },
            "the unread line, the wait dialog gone");
        clicked = true;
        Press(VK_SPACE);
      });
}

TEST_F(Messages, OnlyASpeakerOrBytesThatAreNoTextEndWithoutWaiting) {
  Play([](CMainScenario& s) {
    s.ShowMessage("キルベ「」", 1, 0, 0, 24);
    EXPECT_TRUE(GetStage().messageWindow[Stage::kNamePlate].IsVisible()) << "the plate, and no page to wait for";
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>(i * 37 % 255 + 1);  // lead bytes, controls, escapes
    s.ShowMessage(garbage.c_str(), 0, 0, 0, 24);
    s.ShowMessage(garbage.c_str(), 0, 0, 1, 24);
    s.ShowMessage(nullptr, 1, 0, 0, 24);
  });
}

// The story's speakers as the message window takes them, with a heroine on
// stage: the bytes typed on the plate and in the window show whether the name
// went to the plate and left the text.
struct SpeakerCase {
  const char* text;
  int plateBytes;  // -1: no plate
  int textBytes;
  bool balloon;
  const char* voice;  // empty: the voice stopped
};

TEST_F(Messages, TheSpeakerTableGivesPlateWindowAndVoice) {
  const SpeakerCase cases[] = {
      // The hero: his plate, his name gone from the text, no picture of his on stage.
      {"カイ「……五十分？」", 5, 12, false, ""},
      // A voice not yet known: a plate of its own, no balloon for the heroine on stage.
      {"？？？「……」", 8, 4, false, ""},
      {"キルベ「……」", 8, 4, true, "QUILBE\\A-01A\\001"},
      // A loudspeaker: the name leaves the text, no plate shows it.
      {"アナウンス「まもなく……」", -1, 12, false, ""},
      // A name the table does not have is narration, whole.
      {"ハルモニア「やあ」", -1, 18, false, ""},
  };
  Play([&](CMainScenario& s) {
    s.ShowCharacter("QUI01", "通常", 0, 1, 1);
    StoreText(GetGameState().story.voiceName, "A-01A");
    const Stage& stage = GetStage();
    const StoryState& story = GetGameState().story;
    for (const SpeakerCase& c : cases) {
      SCOPED_TRACE(c.text);
      s.ShowMessage(c.text, 0, 0, 0, 24);
      EXPECT_EQ(stage.messageWindow[Stage::kNamePlate].IsVisible(), c.plateBytes >= 0);
      if (c.plateBytes >= 0) {
        EXPECT_EQ(stage.texts[Stage::kNameText].GetColumn(), c.plateBytes);
      }
      EXPECT_EQ(stage.texts[Stage::kMessageText].GetColumn(), c.textBytes);
      EXPECT_EQ(stage.messageWindow[Stage::kBalloonWindow].IsVisible(), c.balloon);
      EXPECT_EQ(stage.messageWindow[Stage::kPlainWindow].IsVisible(), !c.balloon);
      EXPECT_EQ(SavedText(story.sounds[1].file), c.voice);
    }
    EXPECT_EQ(story.voiceCounters[0], 1u) << "only the heroine's line counted";
  });
}

TEST_F(Messages, APendingCancelEndsSkipModeEvenInReadText) {
  Play(
      [&](CMainScenario& s) {
        GameState& state = GetGameState();
        state.system.readMarks[CBaseScenario::SceneIndex("b_04")] = kSceneFinished;
        ASSERT_EQ(s.EnterScene("b_04"), 0);
        ASSERT_EQ(CBaseScenario::StartSkipMode(), 1);
        std::uint32_t n = 1;
        const DWORD start = GetTickCount();
        while (state.skipMode && GetTickCount() - start < 20000) s.Gate(++n);
        EXPECT_FALSE(state.skipMode);
        EXPECT_FALSE(GetWaitDialog().IsRunning());
      },
      [] {
        EXPECT_TRUE(WaitForScreen([](const Frame& f) {
          return Shows(f, RECT{200, 200, 440, 260}, 90);
        })) << "the wait dialog of skip mode";
        Press(VK_ESCAPE);
      });
}

struct ChoiceCase {
  const char* name;
  std::vector<const char*> answers;
  std::function<void()> pick;
  int expected;
  std::function<void()> before = nullptr;  // on the story's thread, before the choice opens
};

// What the second click of a quick double click on the last choice's answer
// leaves: a click counted on a button that is no longer enabled.
void LeaveAClickOnTheFirstButton() {
  VRN::CLayerControlButton& button = GetStage().choices[0];
  button.SetHot(1, 0, 0, 0);
  button.OnKeyDown(VK_RETURN, 0);
  button.OnKeyUp(VK_RETURN, 0);
  button.SetHot(0, 0, 0, 0);
}

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

bool Hot(const Frame& f, int button) { return Shows(f, Line(button), test::kHotLevel); }

void PressUntilHot(int key, int button) {
  test::StoryHarness::Press(key);
  EXPECT_TRUE(test::StoryHarness::WaitForScreen([button](const Frame& f) { return Hot(f, button); }));
}

// The buttons take the pointer only once they are enabled: it moves over one until it lights up.
void HoverUntilHot(int x, int y, int button) {
  for (int tries = 0; tries < 4000; ++tries) {
    test::StoryHarness::Move({tries % 2 ? x : x + 1, y});
    if (test::StoryHarness::WaitForScreen([button](const Frame& f) { return Hot(f, button); },
                                          std::chrono::milliseconds(5)))
      return;
  }
  ADD_FAILURE() << "button " << button << " never lit up";
}

class Choices : public test::StoryHarness, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, ReturnTheAnswerPicked) {
  const ChoiceCase& c = GetParam();
  Play(
      [&](CMainScenario& s) {
        if (c.before) c.before();
        GetGameState().skipMode = true;
        EXPECT_EQ(s.Choose(c.answers[0], c.answers[1], c.answers[2]), c.expected);
        EXPECT_FALSE(GetGameState().skipMode) << "a choice ends skip mode";
        for (const VRN::CLayerControlButton& button : GetStage().choices) {
          EXPECT_FALSE(button.IsEnabled());
          EXPECT_FALSE(button.IsVisible());
        }
      },
      [&] {
        EXPECT_TRUE(WaitForScreen([](const Frame& f) { return Shows(f, kNameInk, test::kInkLevel) && Typed(f, 0); }));
        const Frame shown = Screen();
        for (int line = 0; line < 3; ++line)
          EXPECT_EQ(Typed(shown, line), c.answers[line][0] != '\0') << "each answer on the line of its button";
        c.pick();
      });
}

INSTANTIATE_TEST_SUITE_P(Cases, Choices,
                         ::testing::Values(ChoiceCase{"DownSkipsNoDisabledButtonThenEnter",
                                                      {"はい", "", "いいえ"},
                                                      [] {
                                                        PressUntilHot(VK_DOWN, 0);
                                                        test::StoryHarness::Press(VK_DOWN);
                                                        test::StoryHarness::Press(VK_RETURN);
                                                      },
                                                      0},
                                           ChoiceCase{"KeypadDownThenUp",
                                                      {"一", "二", "三"},
                                                      [] {
                                                        PressUntilHot(VK_NUMPAD2, 0);
                                                        PressUntilHot(VK_NUMPAD2, 1);
                                                        PressUntilHot(VK_NUMPAD2, 2);
                                                        PressUntilHot(VK_NUMPAD8, 1);
                                                        test::StoryHarness::Press(VK_SPACE);
                                                      },
                                                      1},
                                           ChoiceCase{"ClickOnTheThird",
                                                      {"はい", "", "いいえ"},
                                                      [] {
                                                        const int y = test::kLineTop + test::kLinePitch * 2 + 10;
                                                        HoverUntilHot(300, y, 2);
                                                        test::StoryHarness::Click({300, y});
                                                      },
                                                      2},
                                           ChoiceCase{"AClickLeftFromAnEarlierChoiceAnswersNothing",
                                                      {"一", "二", "三"},
                                                      [] {
                                                        const int y = test::kLineTop + test::kLinePitch * 2 + 10;
                                                        HoverUntilHot(300, y, 2);
                                                        test::StoryHarness::Click({300, y});
                                                      },
                                                      2,
                                                      LeaveAClickOnTheFirstButton}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

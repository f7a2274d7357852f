// The history screen in the real program: it opens at the newest rows, the
// wheel, the keys and the scroll bar's thumb move what shows (read from the
// screen's pixels), a voice mark plays its line again, and every way out leaves
// the stage and the waiting message as they were.
#include "game/modes/history_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game/runtime/game_state.h"
#include "game/runtime/message_history.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"
#include "mode_program.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

using modetest::Observed;
using test::Box;
using test::Frame;
using test::Grey;
using test::ProgramHarness;

// "HISTORY": ten rows of 26 pixels, plates in one grey, lines in another.
constexpr int kRows = 10, kPitch = 26, kTop = 60;
// Ten rows of 26 pixels make the column 260 high, from y = 60 to 319.
constexpr Box kPlates{60, kTop, 480, kRows * kPitch};
constexpr Box kLines{80, kTop, 480, kRows * kPitch};
constexpr Box kTrack{590, kTop, 12, kRows * kPitch};
// Four pixels wider than the track on each side, and 40 of its 260 pixels high, which leaves 220
// pixels of travel.
constexpr Box kThumb{586, kTop, 20, 40};
// One pixel inside its row at top and bottom, so marks of neighbouring rows would not touch. On
// row 2 it starts at 61 + 2 * 26 = 113.
constexpr Box kVoiceMark{30, kTop + 1, 24, 24};
constexpr Box kBack{500, 420, 100, 40};
// The levels all differ, so a single pixel tells which part of the picture was drawn there.
constexpr unsigned char kPanelLevel = 30, kPlateInk = 200, kLineInk = 250, kTrackLevel = 60, kThumbLevel = 220;

// Builds the screen's picture from flat layers at the boxes above. The tests click and probe with
// the same constants, so moving a box here moves the checks with it.
psdwriter::Bytes HistoryPicture() {
  psdwriter::Document document = test::StagePicture();
  test::AddBackground(document, "背景", kPanelLevel);
  auto& layers = document.layers;
  layers.push_back(test::SolidLayer(kPlates.left, kPlates.top, kPlates.width, kPlates.height, 0, "履歴名前"));
  layers.push_back(test::SolidLayer(kPlates.left, kPlates.top, kPlates.width, kPlates.height, kPlateInk, "履歴名前_本体", 1));
  test::AddInks(document, "履歴本文", kLines);
  layers.push_back(test::SolidLayer(kTrack.left, kTrack.top, kTrack.width, kTrack.height, kTrackLevel, "スクロールバー"));
  layers.push_back(test::SolidLayer(kThumb.left, kThumb.top, kThumb.width, kThumb.height, kThumbLevel, "つまみ"));
  test::AddButton(document, "ボイス", kVoiceMark);
  test::AddButton(document, "戻る", kBack);
  return psdwriter::WriteDocument(document);
}

// Whether some pixel of row k of the box has the ink's grey.
bool RowHasInk(const Frame& frame, const Box& box, int k, unsigned char ink) {
  // Row 2 of a box at top 60 covers y = 112 to 137. Only the exact grey counts, so blended edge
  // pixels of a glyph are ignored and one full pixel is enough.
  for (int y = box.top + k * kPitch; y < box.top + (k + 1) * kPitch; ++y)
    for (int x = box.left; x < box.left + box.width; ++x)
      if (ProgramHarness::Pixel(frame, x, y) == Grey(ink)) return true;
  return false;
}

// The rows of the line column that show text, as a string of '#' and '.'.
std::string InkedRows(const Frame& frame, const Box& box, unsigned char ink) {
  std::string rows;
  for (int k = 0; k < kRows; ++k) rows += RowHasInk(frame, box, k, ink) ? '#' : '.';
  return rows;
}

// A snapshot of the screen at its latest counted wait. A top of -1 means no round yet, since 0 is
// a real top row.
struct Seen {
  int rounds = 0;
  int top = -1;
  int rows = 0;
};

// Reports the screen's position from inside its own Wait, so the test reads published copies and
// does not touch the running screen object.
class THistoryMode : public CHistoryMode {
 public:
  THistoryMode(VRN::CScenario* parent, Observed<Seen>& seen) : CHistoryMode(parent), seen_(seen) {}
  // The loop's own waits come once a round's input is handled and drawn.
  int Wait(DWORD milliseconds) override {
    if (milliseconds > 0) {
      Seen state = seen_.Get();
      ++state.rounds;
      state.top = TopRow();
      state.rows = RowCount();
      seen_.Publish(state);
    }
    // The state is published before the real wait begins, so a test can react while the screen is
    // still waiting.
    return CHistoryMode::Wait(milliseconds);
  }

 private:
  Observed<Seen>& seen_;
};

HistoryEntry Narration(const std::string& text) {
  HistoryEntry entry;
  entry.text = text;
  return entry;
}

class HistoryScreen : public modetest::ModeProgram {
 protected:
  HistoryScreen() {
    directory_.Write("SYSTEM/HISTORY.PSD", HistoryPicture());
    // The history is shared by the whole process; it is cleared here and in the destructor so that
    // no test sees another's messages.
    GetMessageHistory().Clear();
  }
  ~HistoryScreen() override { GetMessageHistory().Clear(); }

  // Thirty one-line messages: 59 rows with the gaps, the last ten shown from row 49.
  static void AddThirtyLines() {
    for (int i = 0; i < 30; ++i) GetMessageHistory().Add(Narration("line " + std::to_string(i)));
  }

  // Runs the screen over the stage; `user` acts once it has drawn its first round.
  void RunScreen(const std::function<void()>& user) {
    // The first function runs inside the main scenario and records the stage before and after the
    // screen; the second plays the user. The user's part has to close the screen, or the "after"
    // values are not taken.
    Run(
        [&](CMainScenario& main) {
          // Gives the stage a message window and a name plate, so there is something visible to
          // compare after the screen closes.
          main.ShowMessageWindow(VRN::kShown, 0, VRN::kNow, VRN::kNow, VRN::kNow);
          main.ShowNamePlate("NAME", VRN::kNow, VRN::kNow, VRN::kNow);
          WaitForScreen([](const Frame&) { return true; });
          before_ = Screen();
          viewportChildren_ = GetStage().viewport.GetChildCount();
          viewHandlers_ = GetStage().inputPoller.GetParent()->GetHandlers().size();
          frameHandlers_ = main.FindFrameHandler()->GetHandlers().size();
          {
            // The inner block destroys the screen before the "after" values are read, so they also
            // cover what its destructor removes.
            THistoryMode screen(&main, seen_);
            screen.Start(0, false, true);
          }
          after_ = Screen();
          viewportChildrenAfter_ = GetStage().viewport.GetChildCount();
          viewHandlersAfter_ = GetStage().inputPoller.GetParent()->GetHandlers().size();
          frameHandlersAfter_ = main.FindFrameHandler()->GetHandlers().size();
          // A peek with no waiting time: a confirm input left over from the screen would show here
          // as a value other than 0.
          confirmAfter_ = GetStage().inputPoller.WaitConfirm(0, 0);
        },
        [&] {
          // ASSERT leaves only this function, so user() is skipped if no round was ever drawn.
          ASSERT_TRUE(seen_.WaitFor([](const Seen& s) { return s.rounds > 0; }));
          user();
        });
  }

  // The tests speak in the view's client coordinates, while the display takes input in screen
  // coordinates; the point is a copy, so the caller's stays as it was.
  static POINT OnScreen(POINT client) {
    ClientToScreen(ViewWindow(), &client);
    return client;
  }
  void Wheel(int notches, POINT client = {300, 200}) {
    // One notch is WHEEL_DELTA, positive for up, so Wheel(-1) sends one notch down.
    backend::headless::Instance().InjectWheel(notches * WHEEL_DELTA, OnScreen(client));
  }
  // The button goes down at `from` and stays down over a halfway point and the end: a drag from y
  // = 300 to 80 passes through 190. Both moves are injected before the release.
  void Drag(POINT from, POINT to) {
    auto& display = backend::headless::Instance();
    display.InjectPointer(OnScreen(from));
    display.InjectButton(backend::Button::Left, true, OnScreen(from));
    display.InjectPointer(OnScreen({from.x, (from.y + to.y) / 2}));
    display.InjectPointer(OnScreen(to));
    display.InjectButton(backend::Button::Left, false, OnScreen(to));
  }
  // Waits for the round that shows `top` (and has drawn it).
  ::testing::AssertionResult ShowsTop(int top) {
    // Returns a gtest result rather than a bool, so a failure names the row that was shown
    // instead.
    if (seen_.WaitFor([top](const Seen& s) { return s.top == top; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "top row " << seen_.Get().top << ", not " << top;
  }
  Observed<Seen> seen_;
  Frame before_, after_;
  // The "after" count starts at -1, which no child count can equal, so a run that stops early
  // cannot pass the comparison.
  int viewportChildren_ = 0, viewportChildrenAfter_ = -1;
  std::size_t viewHandlers_ = 0, viewHandlersAfter_ = 0;
  std::size_t frameHandlers_ = 0, frameHandlersAfter_ = 0;
  int confirmAfter_ = -1;
};

// Rows from the top of the view: a line of text on every other row (the gaps between).
const std::string kEvenRows = "#.#.#.#.#.";
// Text stands on even rows. From top row 49 the first row in view is a gap and the last is row 58,
// the newest line.
const std::string kOddRows = ".#.#.#.#.#";

TEST_F(HistoryScreen, OpensAtTheNewestRowsAndTheKeysAndTheWheelScroll) {
  AddThirtyLines();
  struct Step {
    const char* what;
    std::function<void()> act;
    int top;
  };
  // The steps run in sequence, each starting from the top row the one before left. With 59 rows
  // and ten in view, the top stays between 0 and 49. A page is ten rows (49 to 39) and a wheel
  // notch three (49 to 46).
  const Step steps[] = {
      {"Up", [&] { Press(VK_UP); }, 48},
      {"Down", [&] { Press(VK_DOWN); }, 49},
      {"Page Up", [&] { Press(VK_PRIOR); }, 39},
      {"Home", [&] { Press(VK_HOME); }, 0},
      {"Down at the top", [&] { Press(VK_DOWN); }, 1},
      {"Up again", [&] { Press(VK_UP); }, 0},
      {"Up at the top", [&] { Press(VK_UP); }, 0},
      {"Page Down", [&] { Press(VK_NEXT); }, 10},
      {"End", [&] { Press(VK_END); }, 49},
      {"wheel up", [&] { Wheel(1); }, 46},
      {"wheel down", [&] { Wheel(-1); }, 49},
  };
  RunScreen([&] {
    ASSERT_TRUE(ShowsTop(49));
    EXPECT_EQ(seen_.Get().rows, 59);
    // Row 58, the newest line, is the last row in view.
    EXPECT_TRUE(WaitForScreen([](const Frame& f) { return InkedRows(f, kLines, kLineInk) == kOddRows; }))
        << InkedRows(Screen(), kLines, kLineInk);
    for (const Step& step : steps) {
      // Taken before the input. "Up at the top" leaves the top row at 0, so the row alone would
      // match at once; requiring two newer rounds gives the screen time to handle the key.
      const int rounds = seen_.Get().rounds;
      step.act();
      // A key that changes nothing is seen once a round has passed after it.
      ASSERT_TRUE(seen_.WaitFor([&](const Seen& s) { return s.rounds > rounds + 1 && s.top == step.top; }))
          << step.what << ": top row " << seen_.Get().top;
      // The pattern follows from the parity of the top row: 48 starts on text, 39 on a gap.
      const std::string& expected = step.top % 2 == 0 ? kEvenRows : kOddRows;
      EXPECT_TRUE(WaitForScreen([&](const Frame& f) { return InkedRows(f, kLines, kLineInk) == expected; }))
          << step.what << ": " << InkedRows(Screen(), kLines, kLineInk);
    }
    Press(VK_ESCAPE);
  });
}

TEST_F(HistoryScreen, TheThumbFollowsTheRowsAndDraggingItScrolls) {
  AddThirtyLines();
  // 260 - 40 = 220 pixels, the offset of the thumb at the last row.
  const int travel = kTrack.height - kThumb.height;
  auto thumbAt = [](int offset) {
    // Probes near both ends of the thumb: for offset 220 at y = 281 and 318, where the thumb
    // covers 280 to 319. This tolerates a shift of one pixel either way but not two.
    return [offset](const Frame& f) {
      const int x = kThumb.left + kThumb.width / 2;
      return Pixel(f, x, kTrack.top + offset + 1) == Grey(kThumbLevel) &&
             Pixel(f, x, kTrack.top + offset + kThumb.height - 2) == Grey(kThumbLevel);
    };
  };
  RunScreen([&] {
    ASSERT_TRUE(ShowsTop(49));
    EXPECT_TRUE(WaitForScreen(thumbAt(travel))) << "the thumb rests at the bottom";
    const int x = kTrack.left + kTrack.width / 2;
    // Grabs the thumb 20 pixels below its top edge, at its middle, and moves it the full 220
    // pixels up, from y = 300 to 80.
    Drag({x, kTrack.top + travel + 20}, {x, kTrack.top + 20});
    ASSERT_TRUE(ShowsTop(0));
    EXPECT_TRUE(WaitForScreen(thumbAt(0)));
    EXPECT_EQ(Pixel(Screen(), x, kTrack.top + travel + 20), Grey(kTrackLevel)) << "the old place is bare";
    // Half the travel is half of the 49 rows.
    Drag({x, kTrack.top + 20}, {x, kTrack.top + travel / 2 + 20});
    // 110 of 220 pixels is 24.5 of 49 rows, which the screen rounds to 25.
    ASSERT_TRUE(ShowsTop(25));
    // Dragged past the end, the thumb stops at the end.
    Drag({x, kTrack.top + travel / 2 + 20}, {x, 470});
    ASSERT_TRUE(ShowsTop(49));
    EXPECT_TRUE(WaitForScreen(thumbAt(travel)));
    // A click on the track above the thumb turns a page.
    Click({x, kTrack.top + 5});
    // One page up from 49; the click at y = 65 is far above the thumb, which starts at 280.
    ASSERT_TRUE(ShowsTop(39));
    Press(VK_ESCAPE);
  });
}

TEST_F(HistoryScreen, AVoicedMessageShowsItsMarkWhichPlaysTheVoiceOnChannelOne) {
  directory_.MakeDirectory("VOICE/QUILBE/PRO01");
  std::filesystem::copy_file(std::filesystem::path(ORVANE_TEST_SOUNDS) / "tone-1000-6s.wma",
                             directory_.Host("VOICE/QUILBE/PRO01/004.WMA"));
  GetMessageHistory().Add(Narration("before"));
  HistoryEntry spoken;
  spoken.plate = "QUILBE";
  spoken.text = "spoken\nsecond line";
  spoken.voiceCharacter = "QUILBE";
  spoken.voiceFolder = "PRO01";
  // Number 3 goes with the file 004.WMA copied above: the file name is one higher than the number.
  spoken.voiceNumber = 3;
  spoken.voiced = true;
  GetMessageHistory().Add(spoken);
  GetMessageHistory().Add(Narration("after"));
  // This and the "?" below start with values the final checks reject, so those checks pass only if
  // the user's part really ran.
  bool playingBefore = true;
  std::string voiceRecord = "?";
  auto voicePlaying = [] { return GetStage().channels[1].IsPlaying(); };
  // Rows: "before", gap, the plate, two lines, gap, "after".
  const POINT mark{kVoiceMark.left + kVoiceMark.width / 2, kVoiceMark.top + 2 * kPitch + kVoiceMark.height / 2};
  RunScreen([&] {
    // The seven rows fit in the ten of the view, so the newest position is also the top.
    ASSERT_TRUE(ShowsTop(0));
    // The result of the wait is not used; the checks below repeat the pattern on one captured
    // frame and print what was there if it differs.
    WaitForScreen([](const Frame& f) { return InkedRows(f, kPlates, kPlateInk) == "..#......."; });
    const Frame frame = Screen();
    EXPECT_EQ(InkedRows(frame, kPlates, kPlateInk), "..#.......");
    EXPECT_EQ(InkedRows(frame, kLines, kLineInk), "#..##.#...");
    // The mark stands on the plate's row only.
    for (int k = 0; k < kRows; ++k)
      EXPECT_EQ(Pixel(frame, mark.x, kVoiceMark.top + k * kPitch + kVoiceMark.height / 2),
                k == 2 ? test::NormalLook() : Grey(kPanelLevel))
          << "row " << k;
    // Sampled before the click, so that the later sound can be put down to the mark.
    playingBefore = voicePlaying();
    Click(mark);
    // The voice starts some time after the click is injected, so the channel is polled every 5 ms
    // up to a deadline.
    const auto deadline = std::chrono::steady_clock::now() + test::Patience(20);
    while (!voicePlaying() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(voicePlaying()) << "the voice plays on channel 1";
    // Read while the voice has just been started and the screen is still open; entry 1 belongs to
    // the channel that plays it.
    voiceRecord = std::string(SavedText(GetGameState().story.sounds[1].file));
    Press(VK_ESCAPE);
  });
  EXPECT_FALSE(playingBefore);
  EXPECT_EQ(voiceRecord, "") << "the replay leaves the story's record alone";
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

enum class Way { kEscape, kBackspace, kRightClick, kWheelDownAtTheNewest, kBackButton };

struct CloseCase {
  const char* name;
  Way way;
};

// gtest finds this by argument-dependent lookup and prints the case's name in failures instead of
// its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class HistoryClosing : public HistoryScreen, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HistoryClosing, LeavesTheStageAndTheWaitingMessageAsTheyWere) {
  AddThirtyLines();
  RunScreen([&] {
    ASSERT_TRUE(ShowsTop(49));
    // The point (10, 10) lies outside every box, so the panel's grey there comes from the screen's
    // background.
    EXPECT_TRUE(WaitForScreen([](const Frame& f) { return Pixel(f, 10, 10) == Grey(kPanelLevel); }))
        << "the screen lies over the stage";
    switch (GetParam().way) {
      case Way::kEscape: Press(VK_ESCAPE); break;
      case Way::kBackspace: Press(VK_BACK); break;
      case Way::kRightClick: RightClick({300, 200}); break;
      // Closes only because the screen opens at row 49 with nothing left to scroll; from row 46
      // the same notch moves to 49 and the screen stays open.
      case Way::kWheelDownAtTheNewest: Wheel(-1); break;
      case Way::kBackButton: Click(kBack.Centre()); break;
    }
  });
  // Guards the comparison below: two empty frames would also be equal.
  ASSERT_EQ(before_.size(), 640u * 480u);
  EXPECT_TRUE(after_ == before_) << "the stage shows as before";
  EXPECT_EQ(viewportChildrenAfter_, viewportChildren_) << "no layer left on the stage";
  EXPECT_EQ(viewHandlersAfter_, viewHandlers_) << "the screen's input is off the view";
  EXPECT_EQ(frameHandlersAfter_, frameHandlers_) << "and off the frame";
  EXPECT_EQ(confirmAfter_, 0) << "no click is left for the waiting message";
  // Viewing must not change the history: all thirty messages are still there.
  EXPECT_EQ(GetMessageHistory().Size(), 30u);
}

INSTANTIATE_TEST_SUITE_P(Ways, HistoryClosing,
                         ::testing::Values(CloseCase{"Escape", Way::kEscape}, CloseCase{"Backspace", Way::kBackspace},
                                           CloseCase{"RightClick", Way::kRightClick},
                                           CloseCase{"WheelDownAtTheNewest", Way::kWheelDownAtTheNewest},
                                           CloseCase{"BackButton", Way::kBackButton}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

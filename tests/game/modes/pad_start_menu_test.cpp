// The start menu played with a game pad alone, in the real program headless:
// the D-pad and A start a new story; the stick held moves on by its repeat,
// which stops when the stick is let go.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/screen.h"
#include "game/modes/start_menu_mode.h"
#include "mode_program.h"
#include "platform/backend/game_pad.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

using backend::PadAxis;
using backend::PadButton;
using backend::PadEvent;
using backend::PadEventKind;
using backend::PadMillis;
using modetest::Observed;

struct MenuState {
  int rounds = 0;
  int hot = -1;
};

class ObservedStartMenu : public CStartMenuMode {
 public:
  ObservedStartMenu(VRN::CScenario* parent, Observed<MenuState>& seen) : CStartMenuMode(parent), seen_(seen) {}
  int Wait(DWORD milliseconds) override {
    MenuState state = seen_.Get();
    // Every wait counts here, the start's zero wait included, so the tests ask for more than one
    // round before they trust the state.
    ++state.rounds;
    state.hot = FirstHot(buttons_);
    seen_.Publish(state);
    return CStartMenuMode::Wait(milliseconds);
  }

 private:
  Observed<MenuState>& seen_;
};

class PadStartMenu : public modetest::ModeProgram {
 protected:
  static constexpr int kPad = 3;

  PadStartMenu() {
    directory_.Write("SYSTEM/START.PSD",
                     test::ButtonsPicture("タイトル", test::Column({"1-1", "1-2", "1-3", "1-4", "1-5", "1-6"})));
  }

  void OpenMenu(const std::function<void()>& user) {
    Run(
        [&](CMainScenario& main) {
          {
            // The inner block destroys the menu before the main scenario waits again.
            ObservedStartMenu menu(&main, seen_);
            menu.Start(0, false, true);
          }
          // Nonzero when the program has been told to end. Choosing exit gives true, a new story
          // gives false.
          ended_ = main.Wait(0) != 0;
        },
        user);
  }

  // Stamps the fixture's pad number on the event, so callers leave it out. The time is the test's
  // own count of milliseconds, not a real clock.
  static void Pad(PadEvent event, PadMillis now) {
    event.pad = kPad;
    backend::headless::Instance().InjectPad(event, now);
  }
  static void Button(PadButton button, PadMillis now) {
    Pad({.kind = PadEventKind::ButtonDown, .button = button}, now);
    // The release follows 40 ms after the press, so a button pressed at 300 is up at 340, before
    // the pad is removed at 400.
    Pad({.kind = PadEventKind::ButtonUp, .button = button}, now + 40);
  }
  // Checks the level, not a change: it succeeds at once when that button is already lit, so each
  // step must wait for a different one.
  bool HotBecomes(int hot) {
    return seen_.WaitFor([hot](const MenuState& s) { return s.hot == hot; });
  }

  Observed<MenuState> seen_;
  bool ended_ = false;
};

TEST_F(PadStartMenu, DownAndAStartANewStory) {
  OpenMenu([&] {
    ASSERT_TRUE(seen_.WaitFor([](const MenuState& s) { return s.rounds > 1; }));
    ASSERT_EQ(seen_.Get().hot, -1) << "no save: nothing lit";
    Pad({.kind = PadEventKind::Added}, 0);
    Button(PadButton::DpadDown, 100);
    ASSERT_TRUE(HotBecomes(CStartMenuMode::kNewStory));
    Button(PadButton::A, 300);
    Pad({.kind = PadEventKind::Removed}, 400);
  });
  EXPECT_FALSE(ended_) << "the menu returned for a new story; the program was not closed round it";
}

TEST_F(PadStartMenu, TheStickHeldRepeatsUntilItIsLetGo) {
  OpenMenu([&] {
    ASSERT_TRUE(seen_.WaitFor([](const MenuState& s) { return s.rounds > 1; }));
    auto& display = backend::headless::Instance();
    Pad({.kind = PadEventKind::Added}, 0);
    // The stick at the positive end of its 16-bit range counts as down and lights the first button
    // at once.
    Pad({.kind = PadEventKind::Axis, .axis = PadAxis::LeftY, .value = 32767}, 1000);
    ASSERT_TRUE(HotBecomes(0));
    // The pad clock moves only as the test moves it. Waiting for each button before advancing
    // proves that one repeat gives one step.
    display.AdvancePadClock(1000 + backend::GamePads::kFirstRepeat);
    ASSERT_TRUE(HotBecomes(1)) << "the first repeat";
    display.AdvancePadClock(1000 + backend::GamePads::kFirstRepeat + backend::GamePads::kRepeatEvery);
    ASSERT_TRUE(HotBecomes(2)) << "the steady rate";
    Pad({.kind = PadEventKind::Axis, .axis = PadAxis::LeftY, .value = 0}, 1500);
    // Far enough ahead that a stick still held would have repeated again.
    display.AdvancePadClock(5000);
    const int rounds = seen_.Get().rounds;
    // More than three further waits give a stray move time to reach the menu; checking at once
    // could pass before it was handled.
    ASSERT_TRUE(seen_.WaitFor([rounds](const MenuState& s) { return s.rounds > rounds + 3; }));
    EXPECT_EQ(seen_.Get().hot, 2) << "no repeat once the stick is let go";
    Pad({.kind = PadEventKind::Removed}, 5100);
    // The menu is still open after the pad is gone, so the mouse ends it and lets the run finish.
    Click(test::InColumn(CStartMenuMode::kExit).Centre());
  });
  EXPECT_TRUE(ended_) << "exit ends the program";
}

}  // namespace

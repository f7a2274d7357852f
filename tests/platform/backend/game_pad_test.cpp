// Game pads as keys: each button's key, the stick's dead zone and hysteresis,
// the arrows' repeat by the clock the caller brings, keys two controls hold at
// once, and pads plugged in and pulled out while held.
#include "platform/backend/game_pad.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using backend::GamePads;
using backend::PadAxis;
using backend::PadButton;
using backend::PadEvent;
using backend::PadEventKind;
using backend::PadMillis;

// One step of a case: a pad event at a time, or the clock moved on (a tick).
struct Step {
  // The time handed to Feed or Tick, in milliseconds. GamePads takes its clock from the caller, so
  // a case can cover seconds without waiting.
  PadMillis at;
  std::optional<PadEvent> event;  // none: a tick
};

// Pad 1 is the default, and many cases use it without an Added step: a pad's buttons count even if
// it was never announced.
Step Down(PadMillis at, PadButton button, int pad = 1) {
  return {at, PadEvent{.kind = PadEventKind::ButtonDown, .pad = pad, .button = button}};
}
Step Up(PadMillis at, PadButton button, int pad = 1) {
  return {at, PadEvent{.kind = PadEventKind::ButtonUp, .pad = pad, .button = button}};
}
// Values cover the signed 16-bit range, -32768 to 32767. Negative is left on the X axis and up on
// the Y axis.
Step Stick(PadMillis at, PadAxis axis, int value, int pad = 1) {
  return {at, PadEvent{.kind = PadEventKind::Axis, .pad = pad, .axis = axis, .value = value}};
}
Step Added(PadMillis at, int pad) { return {at, PadEvent{.kind = PadEventKind::Added, .pad = pad}}; }
Step Removed(PadMillis at, int pad) { return {at, PadEvent{.kind = PadEventKind::Removed, .pad = pad}}; }
// The empty event is what makes Play call Tick instead of Feed.
Step Tick(PadMillis at) { return {at, std::nullopt}; }

// A key event as a short word: "Down+" a press, "Down*" a repeat, "Down-" a release.
std::string KeyName(int key) {
  // Has words for the keys the cases expect. Another key comes out as its number, such as "key65",
  // so a wrong mapping can be read off the failed comparison.
  switch (key) {
    case VK_RETURN:
      return "Enter";
    case VK_ESCAPE:
      return "Escape";
    case VK_UP:
      return "Up";
    case VK_DOWN:
      return "Down";
    case VK_LEFT:
      return "Left";
    case VK_RIGHT:
      return "Right";
    case VK_CONTROL:
      return "Ctrl";
    case VK_PRIOR:
      return "PageUp";
    default:
      return "key" + std::to_string(key);
  }
}

// Runs the steps in order on a fresh GamePads, so no held key or pending repeat passes from one
// case to the next. Each key event becomes a word with the time of its step: pressing the D-pad's
// down button at 0 gives "Down+@0".
std::vector<std::string> Play(const std::vector<Step>& steps) {
  GamePads pads;
  std::vector<std::string> seen;
  for (const Step& step : steps) {
    // One call can return several events, and they all get the step's time: a stick swung from
    // left to right at 1 gives "Left-@1" and then "Right+@1".
    const auto events = step.event ? pads.Feed(*step.event, step.at) : pads.Tick(step.at);
    for (const backend::InputEvent& e : events) {
      EXPECT_EQ(e.kind, backend::EventKind::Key);
      // The release is tested first, so the repeat flag only matters for an event with the key
      // down.
      seen.push_back(KeyName(e.virtualKey) + (!e.down ? "-" : e.repeat ? "*" : "+") + "@" + std::to_string(step.at));
    }
  }
  return seen;
}

// `keys` is the complete expected output in order; an empty list means that the steps must make no
// event at all.
struct PadCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> keys;
};

// Without this, gtest would print the struct as raw bytes in listings and failures.
void PrintTo(const PadCase& c, std::ostream* out) { *out << c.name; }

class GamePadKeys : public ::testing::TestWithParam<PadCase> {};

// Comparing whole lists checks order, number and time together, so an extra repeat fails a case
// just as a missing one does.
TEST_P(GamePadKeys, MakeTheseKeyEvents) { EXPECT_EQ(Play(GetParam().steps), GetParam().keys); }

// Taken from the class so that the cases follow a change of the value. The fixed times among the
// steps still limit it: one case presses at 300 and then ticks at kFirst, and a test below ticks
// at 1000 + kFirst and then lets go at 1500, so time runs forward only for values from 300 to 500.
constexpr PadMillis kFirst = GamePads::kFirstRepeat;
// Counted from the last repeat given: an arrow held from 0 repeats at kFirst, kFirst + kEvery and
// kFirst + 2 * kEvery when ticks come on time.
constexpr PadMillis kEvery = GamePads::kRepeatEvery;
// Inclusive: a deflection of kPress presses the arrow, kPress - 1 does not.
constexpr int kPress = GamePads::kStickPress;
// Also inclusive on the held side: at kRelease the arrow stays down, at kRelease - 1 it goes up.
// It has to stay below kPress, or a stick trembling around one mark would press and let go over
// and over.
constexpr int kRelease = GamePads::kStickRelease;

// Must build the same text as Play does: At("Down+", 20) gives "Down+@20".
std::string At(const char* key, PadMillis at) { return std::string(key) + "@" + std::to_string(at); }

// Some results are easy to misread. After a late tick at 5000 the next repeat is counted from
// 5000, so what was missed is dropped. A second control pressing a held arrow shows up as a repeat
// ("Down*" at 100), while a second one on Escape or Ctrl shows nothing. Letting go of the newest
// arrow does not hand the repeat to an older one still held: the tick at 3000 stays silent.
// Removing a pad releases its keys in the order they were pressed, and removing it twice does no
// harm.
INSTANTIATE_TEST_SUITE_P(
    Pads, GamePadKeys,
    ::testing::Values(
        PadCase{"AIsEnter", {Down(0, PadButton::A), Up(30, PadButton::A)}, {At("Enter+", 0), At("Enter-", 30)}},
        PadCase{"BIsEscape", {Down(0, PadButton::B), Up(30, PadButton::B)}, {At("Escape+", 0), At("Escape-", 30)}},
        PadCase{"StartIsEscape",
                {Down(0, PadButton::Start), Up(30, PadButton::Start)},
                {At("Escape+", 0), At("Escape-", 30)}},
        PadCase{"RightShoulderHoldsCtrlWithoutRepeat",
                {Down(0, PadButton::RightShoulder), Tick(2000), Up(3000, PadButton::RightShoulder)},
                {At("Ctrl+", 0), At("Ctrl-", 3000)}},
        PadCase{"LeftShoulderIsPageUp",
                {Down(0, PadButton::LeftShoulder), Up(20, PadButton::LeftShoulder)},
                {At("PageUp+", 0), At("PageUp-", 20)}},
        PadCase{"DpadIsTheArrows",
                {Down(0, PadButton::DpadUp), Up(1, PadButton::DpadUp), Down(2, PadButton::DpadDown),
                 Up(3, PadButton::DpadDown), Down(4, PadButton::DpadLeft), Up(5, PadButton::DpadLeft),
                 Down(6, PadButton::DpadRight), Up(7, PadButton::DpadRight)},
                {At("Up+", 0), At("Up-", 1), At("Down+", 2), At("Down-", 3), At("Left+", 4), At("Left-", 5),
                 At("Right+", 6), At("Right-", 7)}},
        PadCase{"ButtonsWithoutAKeyMakeNone",
                {Down(0, PadButton::X), Down(0, PadButton::Y), Down(0, PadButton::Back), Down(0, PadButton::Guide),
                 Up(1, PadButton::X), Up(1, PadButton::Y), Up(1, PadButton::Back), Up(1, PadButton::Guide)},
                {}},
        PadCase{"AReleaseWithoutAPressMakesNone", {Up(0, PadButton::A)}, {}},
        PadCase{"ASecondPressOfAHeldButtonMakesNone",
                {Down(0, PadButton::A), Down(10, PadButton::A), Up(20, PadButton::A)},
                {At("Enter+", 0), At("Enter-", 20)}},
        // A held arrow waits the first delay, then repeats at the steady rate.
        PadCase{"AHeldArrowRepeatsAfterTheFirstDelay",
                {Down(0, PadButton::DpadDown), Tick(kFirst - 1), Tick(kFirst), Tick(kFirst + kEvery - 1),
                 Tick(kFirst + kEvery), Tick(kFirst + 2 * kEvery), Up(kFirst + 2 * kEvery + 10, PadButton::DpadDown),
                 Tick(kFirst + 10 * kEvery)},
                {At("Down+", 0), At("Down*", kFirst), At("Down*", kFirst + kEvery), At("Down*", kFirst + 2 * kEvery),
                 At("Down-", kFirst + 2 * kEvery + 10)}},
        PadCase{"ALateTickGivesOneRepeatNotABurst",
                {Down(0, PadButton::DpadUp), Tick(5000), Tick(5000 + kEvery - 1), Tick(5000 + kEvery)},
                {At("Up+", 0), At("Up*", 5000), At("Up*", 5000 + kEvery)}},
        PadCase{"ButtonsOtherThanArrowsDoNotRepeat",
                {Down(0, PadButton::A), Down(0, PadButton::B), Down(0, PadButton::LeftShoulder), Tick(5000)},
                {At("Enter+", 0), At("Escape+", 0), At("PageUp+", 0)}},
        // The newest arrow repeats, as on a keyboard; letting it go ends the repeat.
        PadCase{"TheNewestArrowRepeats",
                {Down(0, PadButton::DpadDown), Down(300, PadButton::DpadRight), Tick(kFirst), Tick(300 + kFirst),
                 Up(300 + kFirst + 1, PadButton::DpadRight), Tick(3000), Up(3001, PadButton::DpadDown)},
                {At("Down+", 0), At("Right+", 300), At("Right*", 300 + kFirst), At("Right-", 300 + kFirst + 1),
                 At("Down-", 3001)}},
        PadCase{"AnOlderArrowLetGoKeepsTheNewestRepeating",
                {Down(0, PadButton::DpadDown), Down(100, PadButton::DpadRight), Up(200, PadButton::DpadDown),
                 Tick(100 + kFirst)},
                {At("Down+", 0), At("Right+", 100), At("Down-", 200), At("Right*", 100 + kFirst)}},
        // The stick: within the dead zone nothing; past the press mark an arrow,
        // held until it falls below the release mark.
        PadCase{"TheStickInsideTheDeadZoneMakesNone",
                {Stick(0, PadAxis::LeftX, kPress - 1), Stick(1, PadAxis::LeftX, -(kPress - 1)),
                 Stick(2, PadAxis::LeftY, kPress - 1), Stick(3, PadAxis::LeftY, 0)},
                {}},
        PadCase{"TheSticksFourDirections",
                {Stick(0, PadAxis::LeftX, -kPress), Stick(1, PadAxis::LeftX, 0), Stick(2, PadAxis::LeftX, 32767),
                 Stick(3, PadAxis::LeftX, 0), Stick(4, PadAxis::LeftY, -32768), Stick(5, PadAxis::LeftY, 0),
                 Stick(6, PadAxis::LeftY, kPress), Stick(7, PadAxis::LeftY, 0)},
                {At("Left+", 0), At("Left-", 1), At("Right+", 2), At("Right-", 3), At("Up+", 4), At("Up-", 5),
                 At("Down+", 6), At("Down-", 7)}},
        PadCase{"TheStickHoldsBetweenTheMarksAndLetsGoBelowTheLower",
                {Stick(0, PadAxis::LeftY, kPress), Stick(1, PadAxis::LeftY, kRelease),
                 Stick(2, PadAxis::LeftY, kPress + 500), Stick(3, PadAxis::LeftY, kRelease - 1),
                 Stick(4, PadAxis::LeftY, kPress - 1)},
                {At("Down+", 0), At("Down-", 3)}},
        PadCase{"TheStickSwungAcrossLetsGoBeforeThePress",
                {Stick(0, PadAxis::LeftX, -kPress), Stick(1, PadAxis::LeftX, kPress)},
                {At("Left+", 0), At("Left-", 1), At("Right+", 1)}},
        PadCase{"TheStickRepeatsLikeTheDpad",
                {Stick(0, PadAxis::LeftY, kPress), Tick(kFirst), Stick(kFirst + 1, PadAxis::LeftY, 0),
                 Tick(kFirst + kEvery)},
                {At("Down+", 0), At("Down*", kFirst), At("Down-", kFirst + 1)}},
        PadCase{"TheRightStickAndTheTriggersMakeNone",
                {Stick(0, PadAxis::RightX, 32767), Stick(0, PadAxis::RightY, 32767),
                 Stick(0, PadAxis::LeftTrigger, 32767), Stick(0, PadAxis::RightTrigger, 32767), Tick(5000)},
                {}},
        // One key held by two controls goes up with the last of them.
        PadCase{"ADpadArrowAndTheStickHoldOneKey",
                {Down(0, PadButton::DpadDown), Stick(100, PadAxis::LeftY, kPress), Up(200, PadButton::DpadDown),
                 Stick(300, PadAxis::LeftY, 0)},
                {At("Down+", 0), At("Down*", 100), At("Down-", 300)}},
        PadCase{"BAndStartHoldOneEscape",
                {Down(0, PadButton::B), Down(10, PadButton::Start), Up(20, PadButton::B), Up(30, PadButton::Start)},
                {At("Escape+", 0), At("Escape-", 30)}},
        PadCase{"TwoPadsHoldOneCtrl",
                {Added(0, 1), Added(0, 2), Down(10, PadButton::RightShoulder, 1), Down(20, PadButton::RightShoulder, 2),
                 Up(30, PadButton::RightShoulder, 1), Up(40, PadButton::RightShoulder, 2)},
                {At("Ctrl+", 10), At("Ctrl-", 40)}},
        // Hot-plug: a pad pulled out lets go of what it held, and no more.
        PadCase{"APadPulledOutLetsGoOfItsKeys",
                {Added(0, 7), Down(10, PadButton::RightShoulder, 7), Down(20, PadButton::DpadDown, 7),
                 Stick(25, PadAxis::LeftX, -kPress, 7), Removed(30, 7), Tick(5000)},
                {At("Ctrl+", 10), At("Down+", 20), At("Left+", 25), At("Ctrl-", 30), At("Down-", 30), At("Left-", 30)}},
        PadCase{"APadPulledOutLeavesTheOthersKeys",
                {Added(0, 1), Added(0, 2), Down(10, PadButton::RightShoulder, 1), Down(20, PadButton::DpadUp, 2),
                 Removed(30, 1), Tick(20 + kFirst)},
                {At("Ctrl+", 10), At("Up+", 20), At("Ctrl-", 30), At("Up*", 20 + kFirst)}},
        PadCase{"APadPluggedInAgainStartsAfresh",
                {Added(0, 3), Stick(10, PadAxis::LeftY, kPress, 3), Removed(20, 3), Added(30, 3),
                 Stick(40, PadAxis::LeftY, kPress, 3)},
                {At("Down+", 10), At("Down-", 20), At("Down+", 40)}},
        PadCase{"PluggingInAndOutAloneMakesNoKeys", {Added(0, 1), Removed(10, 1), Removed(20, 1)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ids 4 and 9 leave gaps on purpose: a pad is known by its id, not by a position below the
// count.
TEST(GamePads, CountPadsAsPluggedInAndOut) {
  GamePads pads;
  pads.Feed({.kind = PadEventKind::Added, .pad = 4}, 0);
  pads.Feed({.kind = PadEventKind::Added, .pad = 9}, 0);
  EXPECT_EQ(pads.PadCount(), 2);
  // Only pad 4 goes, so the count drops to 1 and not to 0.
  pads.Feed({.kind = PadEventKind::Removed, .pad = 4}, 0);
  EXPECT_EQ(pads.PadCount(), 1);
}

// NextRepeat gives the time at which Tick has to be called next, or nothing when no arrow repeats,
// in which case a wait for events needs no time limit on behalf of the pads.
TEST(GamePads, TellWhenTheNextRepeatIsDueSoTheEventWaitEndsThen) {
  GamePads pads;
  EXPECT_FALSE(pads.NextRepeat());
  pads.Feed({.kind = PadEventKind::ButtonDown, .pad = 1, .button = PadButton::DpadLeft}, 1000);
  // An empty optional never equals a number, so this also checks that a time is there at all.
  EXPECT_EQ(pads.NextRepeat(), 1000 + kFirst);
  pads.Tick(1000 + kFirst);
  // The tick has used up the first delay, so the next time lies only kEvery further on.
  EXPECT_EQ(pads.NextRepeat(), 1000 + kFirst + kEvery);
  pads.Feed({.kind = PadEventKind::ButtonUp, .pad = 1, .button = PadButton::DpadLeft}, 1500);
  // With the arrow up there must be no time left over, or the wait would keep waking for nothing.
  EXPECT_FALSE(pads.NextRepeat());
}

// ReleaseAll lets go of every held key without an event from the pad. Two different controls hold
// a key here, the shoulder Ctrl and the stick the down arrow, so two releases are due.
TEST(GamePads, ReleaseEverythingAndLetTheStickPressAgain) {
  GamePads pads;
  pads.Feed({.kind = PadEventKind::ButtonDown, .pad = 1, .button = PadButton::RightShoulder}, 0);
  pads.Feed({.kind = PadEventKind::Axis, .pad = 1, .axis = PadAxis::LeftY, .value = kPress}, 0);
  const auto released = pads.ReleaseAll();
  ASSERT_EQ(released.size(), 2u);
  for (const auto& e : released) EXPECT_FALSE(e.down);
  // The arrow's repeat has to go along with the key; a leftover one would send key-down events for
  // a key already released.
  EXPECT_FALSE(pads.NextRepeat());
  // The stick has not been back through the dead zone. Had ReleaseAll kept its pressed state,
  // 32767 would look like the same push going on and no press would follow.
  const auto again = pads.Feed({.kind = PadEventKind::Axis, .pad = 1, .axis = PadAxis::LeftY, .value = 32767}, 10);
  ASSERT_EQ(again.size(), 1u) << "the stick still pushed counts as a new press";
  EXPECT_EQ(again[0].virtualKey, VK_DOWN);
  EXPECT_TRUE(again[0].down);
}

}  // namespace

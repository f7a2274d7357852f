// The desktop's pad events as keys: SDL's buttons and axes reach the shared
// mapping as the same controls, a pad pulled out and the keyboard's loss let go
// of what was held, other events are left to the backend, and the event wait is
// cut to the next repeat.
#include "platform/backend/sdl/sdl_pads.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The button, axis and removal events built below carry this one instance id, so a removal names
// the same pad whose button was pressed before it.
constexpr SDL_JoystickID kPad = 5;

// SDL tells a press twice, in the event type and in the state field. Both are set from down so
// that they agree whichever one the handler reads.
SDL_Event ButtonEvent(Uint8 button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.which = kPad;
  event.cbutton.button = button;
  event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

// The value spans SDL's signed 16-bit range, which is not symmetric: -32768 is full travel one way
// and 32767 the other.
SDL_Event AxisEvent(Uint8 axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = kPad;
  event.caxis.axis = axis;
  event.caxis.value = value;
  return event;
}

// SDL puts the instance id in cdevice.which for a removal, but a device index for an added pad, so
// kPad is the right value only because this is a removal.
SDL_Event RemovedEvent() {
  SDL_Event event{};
  event.type = SDL_CONTROLLERDEVICEREMOVED;
  event.cdevice.which = kPad;
  return event;
}

// Window events share one type and differ only in this second code, so a handler has to look at
// both before it lets go of held keys.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

struct SdlPadCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> keys;  // "key+" a press, "key-" a release, by virtual-key code
};

// GoogleTest finds this through the argument's type and prints the case's name when a check fails,
// in place of the raw bytes of its events.
void PrintTo(const SdlPadCase& c, std::ostream* out) { *out << c.name; }

// These two must spell a key just as the callback in the test does: VK_RETURN is 13, so its press
// is "13+" and its release "13-".
std::string Press(int key) { return std::to_string(key) + "+"; }
std::string Release(int key) { return std::to_string(key) + "-"; }

class SdlPadEvents : public ::testing::TestWithParam<SdlPadCase> {};

// One SdlPads takes the case's events in order, so what an earlier event left held decides what a
// later one produces. The whole list is compared, so a missing, extra or reordered key fails the
// case.
TEST_P(SdlPadEvents, BecomeTheseKeys) {
  backend::sdl::SdlPads pads;
  std::vector<std::string> keys;
  for (const SDL_Event& event : GetParam().events)
    pads.Handle(event, [&](const backend::InputEvent& key) {
      keys.push_back(std::to_string(key.virtualKey) + (key.down ? "+" : "-"));
    });
  EXPECT_EQ(keys, GetParam().keys);
}

// In LeftStick the axis jumps from 32767 to -32768 without resting at the centre, so Down has to
// be released before Up is pressed. In Dpad opposite directions held together each keep their own
// key. In TheKeyboardLost the exposed and focus-gained events release nothing, the lost focus
// releases Down, and the stick can press Down again afterwards. The last argument names the tests,
// so case names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Events, SdlPadEvents,
    ::testing::Values(
        SdlPadCase{"A",
                   {ButtonEvent(SDL_CONTROLLER_BUTTON_A, true), ButtonEvent(SDL_CONTROLLER_BUTTON_A, false)},
                   {Press(VK_RETURN), Release(VK_RETURN)}},
        SdlPadCase{"B", {ButtonEvent(SDL_CONTROLLER_BUTTON_B, true)}, {Press(VK_ESCAPE)}},
        SdlPadCase{"Start", {ButtonEvent(SDL_CONTROLLER_BUTTON_START, true)}, {Press(VK_ESCAPE)}},
        SdlPadCase{
            "Dpad",
            {ButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true), ButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true),
             ButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), ButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)},
            {Press(VK_UP), Press(VK_DOWN), Press(VK_LEFT), Press(VK_RIGHT)}},
        SdlPadCase{"Shoulders",
                   {ButtonEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
                    ButtonEvent(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)},
                   {Press(VK_PRIOR), Press(VK_CONTROL)}},
        SdlPadCase{"ButtonsWithoutKeys",
                   {ButtonEvent(SDL_CONTROLLER_BUTTON_X, true), ButtonEvent(SDL_CONTROLLER_BUTTON_Y, true),
                    ButtonEvent(SDL_CONTROLLER_BUTTON_BACK, true), ButtonEvent(SDL_CONTROLLER_BUTTON_GUIDE, true),
                    ButtonEvent(SDL_CONTROLLER_BUTTON_LEFTSTICK, true), ButtonEvent(SDL_CONTROLLER_BUTTON_MISC1, true)},
                   {}},
        // SDL's vertical axis grows downwards.
        SdlPadCase{"LeftStick",
                   {AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, 32767), AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768),
                    AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, 0), AxisEvent(SDL_CONTROLLER_AXIS_LEFTX, -32768),
                    AxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
                   {Press(VK_DOWN), Release(VK_DOWN), Press(VK_UP), Release(VK_UP), Press(VK_LEFT), Release(VK_LEFT),
                    Press(VK_RIGHT)}},
        SdlPadCase{
            "OtherAxes",
            {AxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, 32767), AxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, 32767),
             AxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), AxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)},
            {}},
        SdlPadCase{"PulledOut",
                   {ButtonEvent(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), RemovedEvent()},
                   {Press(VK_CONTROL), Release(VK_CONTROL)}},
        SdlPadCase{"TheKeyboardLost",
                   {ButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), WindowEvent(SDL_WINDOWEVENT_EXPOSED),
                    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                    AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, 32767)},
                   {Press(VK_DOWN), Release(VK_DOWN), Press(VK_DOWN)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The result of Handle tells whether the event was the pads' to deal with, not whether a key came
// of it: button X has no key and a lost focus finds nothing held, yet both return true.
TEST(SdlPads, LeaveOtherEventsToTheBackend) {
  backend::sdl::SdlPads pads;
  int delivered = 0;
  const auto count = [&](const backend::InputEvent&) { ++delivered; };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(pads.Handle(key, count));
  EXPECT_FALSE(pads.Handle(WindowEvent(SDL_WINDOWEVENT_EXPOSED), count));
  EXPECT_TRUE(pads.Handle(ButtonEvent(SDL_CONTROLLER_BUTTON_X, true), count));
  EXPECT_TRUE(pads.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), count));
  EXPECT_EQ(delivered, 0);
}

TEST(SdlPads, CutTheEventWaitToTheNextRepeat) {
  backend::sdl::SdlPads pads;
  const auto ignore = [](const backend::InputEvent&) {};
  // A wait of -1 means no time limit, as in SDL's own wait, so it must not be taken for the
  // smaller number when compared with a repeat's delay.
  EXPECT_EQ(pads.BoundWait(-1), -1) << "nothing held: the wait is the caller's";
  EXPECT_EQ(pads.BoundWait(5000), 5000);
  pads.Handle(ButtonEvent(SDL_CONTROLLER_BUTTON_A, true), ignore);
  EXPECT_EQ(pads.BoundWait(-1), -1) << "Enter does not repeat";
  pads.Handle(ButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), ignore);
  // With Down held even an endless wait gets a limit. It is checked as a range because some of the
  // delay may have passed since the press.
  const int untilRepeat = pads.BoundWait(-1);
  EXPECT_GE(untilRepeat, 0);
  EXPECT_LE(untilRepeat, static_cast<int>(backend::GamePads::kFirstRepeat));
  // A wait of zero is a poll and must not be lengthened to the repeat.
  EXPECT_EQ(pads.BoundWait(0), 0);
  EXPECT_LE(pads.BoundWait(5000), static_cast<int>(backend::GamePads::kFirstRepeat));
}

}  // namespace

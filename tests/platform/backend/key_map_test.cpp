// The desktop's keys as the program's virtual-key codes.
#include <SDL2/SDL_keycode.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/backend/sdl/sdl_backend.h"

namespace {

// Checks VirtualKeyOf against a table: a row pairs an SDL key code with the virtual-key code that
// must come back. A single parameterised test compares the two, so covering another key takes one
// more row. The function is called by itself, without a window or an event.
struct KeyCase {
  const char* name;
  // An SDLK_ key code, which names the key by the desktop's layout, not a scancode for its place
  // on the keyboard.
  int sdlKey;
  // 0 means that the key has no virtual key here.
  int virtualKey;
};

class KeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, MapsToTheVirtualKey) {
  EXPECT_EQ(backend::sdl::VirtualKeyOf(GetParam().sdlKey), GetParam().virtualKey);
}

// Letters change value: SDLK_a is the lower-case 'a' (97), its virtual key the capital 'A' (65).
// Several keys may share a code, as both Shift keys and both Enter keys do, so the mapping cannot
// be turned round.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(
                      KeyCase{"A", SDLK_a, 'A'},
                      KeyCase{"Z", SDLK_z, 'Z'},
                      KeyCase{"Digit0", SDLK_0, '0'},
                      KeyCase{"Digit9", SDLK_9, '9'},
                      KeyCase{"Keypad0", SDLK_KP_0, VK_NUMPAD0},
                      KeyCase{"Keypad2", SDLK_KP_2, VK_NUMPAD2},
                      KeyCase{"Keypad9", SDLK_KP_9, VK_NUMPAD9},
                      KeyCase{"KeypadEnter", SDLK_KP_ENTER, VK_RETURN},
                      KeyCase{"Return", SDLK_RETURN, VK_RETURN},
                      KeyCase{"Escape", SDLK_ESCAPE, VK_ESCAPE},
                      KeyCase{"Space", SDLK_SPACE, VK_SPACE},
                      KeyCase{"Tab", SDLK_TAB, VK_TAB},
                      KeyCase{"Left", SDLK_LEFT, VK_LEFT},
                      KeyCase{"Down", SDLK_DOWN, VK_DOWN},
                      KeyCase{"Home", SDLK_HOME, VK_HOME},
                      KeyCase{"End", SDLK_END, VK_END},
                      KeyCase{"PageUp", SDLK_PAGEUP, VK_PRIOR},
                      KeyCase{"PageDown", SDLK_PAGEDOWN, VK_NEXT},
                      KeyCase{"F1", SDLK_F1, VK_F1},
                      KeyCase{"F4", SDLK_F4, VK_F4},
                      KeyCase{"F12", SDLK_F12, VK_F12},
                      KeyCase{"PrintScreen", SDLK_PRINTSCREEN, 0x2C},
                      KeyCase{"LeftShift", SDLK_LSHIFT, VK_SHIFT},
                      KeyCase{"RightShift", SDLK_RSHIFT, VK_SHIFT},
                      KeyCase{"RightCtrl", SDLK_RCTRL, VK_CONTROL},
                      KeyCase{"LeftAlt", SDLK_LALT, VK_MENU},
                      KeyCase{"F13Unmapped", SDLK_F13, 0},
                      KeyCase{"VolumeUpUnmapped", SDLK_VOLUMEUP, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace

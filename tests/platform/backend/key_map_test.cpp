// The desktop's keys as the program's virtual-key codes.
#include <SDL2/SDL_keycode.h>

#include <gtest/gtest.h>

#include "platform/backend/sdl/sdl_backend.h"

namespace {

struct KeyCase {
  int sdlKey;
  int virtualKey;
};

class KeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, MapsToTheVirtualKey) {
  EXPECT_EQ(backend::sdl::VirtualKeyOf(GetParam().sdlKey), GetParam().virtualKey);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(KeyCase{SDLK_a, 'A'}, KeyCase{SDLK_z, 'Z'}, KeyCase{SDLK_0, '0'}, KeyCase{SDLK_9, '9'},
                      KeyCase{SDLK_KP_0, VK_NUMPAD0}, KeyCase{SDLK_KP_2, VK_NUMPAD2}, KeyCase{SDLK_KP_9, VK_NUMPAD9},
                      KeyCase{SDLK_KP_ENTER, VK_RETURN}, KeyCase{SDLK_RETURN, VK_RETURN},
                      KeyCase{SDLK_ESCAPE, VK_ESCAPE}, KeyCase{SDLK_SPACE, VK_SPACE}, KeyCase{SDLK_TAB, VK_TAB},
                      KeyCase{SDLK_LEFT, VK_LEFT}, KeyCase{SDLK_DOWN, VK_DOWN}, KeyCase{SDLK_HOME, VK_HOME},
                      KeyCase{SDLK_END, VK_END}, KeyCase{SDLK_PAGEUP, VK_PRIOR}, KeyCase{SDLK_PAGEDOWN, VK_NEXT},
                      KeyCase{SDLK_F1, VK_F1}, KeyCase{SDLK_F4, VK_F4}, KeyCase{SDLK_F12, VK_F12},
                      KeyCase{SDLK_LSHIFT, VK_SHIFT}, KeyCase{SDLK_RSHIFT, VK_SHIFT},
                      KeyCase{SDLK_RCTRL, VK_CONTROL}, KeyCase{SDLK_LALT, VK_MENU}, KeyCase{SDLK_F13, 0},
                      KeyCase{SDLK_VOLUMEUP, 0}));

}  // namespace

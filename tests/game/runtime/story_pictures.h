// The pictures a hand-written scene shows, each layer one grey level so that a
// pixel tells which picture lies on top: two backgrounds, a character with two
// expressions, an event picture, the wait dialog and the system picture with
// its message window, name plate, choice buttons and inks.
#pragma once

#include "support/temp_directory.h"

namespace test {

// Grey levels of the layers (a pixel reads level * 0x010101).
constexpr unsigned char kDayLevel = 0x30;
constexpr unsigned char kNightLevel = 0x18;
constexpr unsigned char kFigureLevel = 0xC0;
constexpr unsigned char kSmileLevel = 0xD0;
constexpr unsigned char kEventLevel = 0x90;
// Where the character stands and a point the message window leaves free.
constexpr int kFigureX = 300, kFigureY = 60;
constexpr int kOpenX = 100, kOpenY = 100;
// The message window's lines (the choice buttons lie over them) and the inks of its text.
constexpr int kLineLeft = 56, kLineTop = 344, kLinePitch = 36;
constexpr unsigned char kInkLevel = 250;
constexpr unsigned char kHotLevel = 120;

constexpr unsigned Grey(unsigned char level) { return level * 0x010101u; }

void WriteStoryPictures(const TempDirectory& directory);

}  // namespace test

// The screenshot key: F12 or Print Screen saves the picture a window shows, at
// the program's own size, as a PNG in the user's pictures folder. The backend
// takes the key; the program never sees it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace backend {

// Print Screen's virtual-key code.
constexpr int kPrintScreenKey = 0x2C;

bool IsScreenshotKey(int virtualKey);

// $XDG_PICTURES_DIR, else the one user-dirs.dirs names, else ~/Pictures; with
// "/orvane" after it. Empty when no home is known.
std::string ScreenshotFolder();

// The PNG file of 32-bit 0x00RRGGBB pixels, top row first.
std::vector<unsigned char> EncodePng(const std::uint32_t* pixels, int width, int height);

// Creates a new file in `folder` named by the local time `when`
// (orvane-YYYYMMDD-HHMMSS.png; "-2", "-3" … before ".png" when that name is
// taken) and answers its descriptor (-1 with errno on failure) and its path.
int CreateScreenshotFile(const std::string& folder, std::time_t when, std::string& path);

// Copies the frame and writes it as a PNG in ScreenshotFolder() (made 0700 when
// missing), named by the time now; the encoding runs on a thread of its own. A
// failure is one line on standard error.
void SaveScreenshot(const std::uint32_t* pixels, int width, int height);

// Waits until every screenshot asked for so far is written or has failed.
void AwaitScreenshots();

}  // namespace backend

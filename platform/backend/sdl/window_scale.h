// The picture in a desktop window larger than the program's client area: where it
// lies (its aspect kept, centred, black bars), how a pointer position maps back to
// the picture's pixels, and the window's first scale. Plain arithmetic, no SDL.
#pragma once

#include <windows.h>

namespace backend::sdl {

struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The largest rectangle of the picture's aspect inside `area`, centred.
PictureRect FitPicture(SIZE area, SIZE picture);

// Whether the fitted picture is an exact whole multiple of the picture (shown with
// the nearest pixel; any other size is filtered).
bool IsWholeScale(const PictureRect& fitted, SIZE picture);

// The picture pixel under a pointer at `point` in window coordinates. The window
// is `window` in those coordinates and `drawable` in pixels (larger on a HiDPI
// desktop); `fitted` is the picture's place in the drawable. A pointer position
// is a window pixel: its centre decides which picture pixel it lies on. Points
// on the bars answer positions outside the picture.
POINT PicturePointOf(POINT point, SIZE window, SIZE drawable, const PictureRect& fitted, SIZE picture);

// The window position whose pixel shows the centre of picture pixel `pixel`.
POINT WindowPointOf(POINT pixel, SIZE window, SIZE drawable, const PictureRect& fitted, SIZE picture);

// The window's first scale: `requested` when 1–8, else the largest whole scale
// whose window lies within the desktop's usable area and covers at most 85 % of
// it (at least 1): 2 on a 1920 × 1080 desktop.
int FirstScale(int requested, SIZE workArea, SIZE picture);

// A scale written as a variable's value ("1" to "8"), or 0 for anything else.
int ScaleOf(const char* text);

}  // namespace backend::sdl

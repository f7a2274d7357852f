#include "platform/backend/sdl/window_scale.h"

#include <cstdint>
#include <string_view>

namespace backend::sdl {
namespace {

std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

PictureRect FitPicture(SIZE area, SIZE picture) {
  if (area.cx <= 0 || area.cy <= 0 || picture.cx <= 0 || picture.cy <= 0) return {};
  PictureRect fitted;
  // Compared crosswise so no rounding decides which side bounds the picture.
  if (std::int64_t{area.cx} * picture.cy <= std::int64_t{area.cy} * picture.cx) {
    fitted.width = area.cx;
    fitted.height = static_cast<int>(std::int64_t{area.cx} * picture.cy / picture.cx);
  } else {
    fitted.height = area.cy;
    fitted.width = static_cast<int>(std::int64_t{area.cy} * picture.cx / picture.cy);
  }
  fitted.x = (area.cx - fitted.width) / 2;
  fitted.y = (area.cy - fitted.height) / 2;
  return fitted;
}

bool IsWholeScale(const PictureRect& fitted, SIZE picture) {
  if (picture.cx <= 0 || picture.cy <= 0 || fitted.width <= 0) return false;
  return fitted.width % picture.cx == 0 && fitted.height == fitted.width / picture.cx * picture.cy;
}

// In whole numbers: the pointer pixel's centre (point + ½) in drawable pixels is
// (2·point + 1)·drawable / (2·window); its picture pixel is the floor of that,
// less the picture's offset, times picture / fitted.
POINT PicturePointOf(POINT point, SIZE window, SIZE drawable, const PictureRect& fitted, SIZE picture) {
  if (window.cx <= 0 || window.cy <= 0 || fitted.width <= 0 || fitted.height <= 0) return point;
  const auto axis = [](std::int64_t p, std::int64_t win, std::int64_t draw, std::int64_t offset, std::int64_t size,
                       std::int64_t pictureSize) {
    const std::int64_t numerator = ((2 * p + 1) * draw - 2 * offset * win) * pictureSize;
    return static_cast<LONG>(FloorDivide(numerator, 2 * win * size));
  };
  return POINT{axis(point.x, window.cx, drawable.cx, fitted.x, fitted.width, picture.cx),
               axis(point.y, window.cy, drawable.cy, fitted.y, fitted.height, picture.cy)};
}

POINT WindowPointOf(POINT pixel, SIZE window, SIZE drawable, const PictureRect& fitted, SIZE picture) {
  if (drawable.cx <= 0 || drawable.cy <= 0 || picture.cx <= 0 || picture.cy <= 0) return pixel;
  const auto axis = [](std::int64_t p, std::int64_t win, std::int64_t draw, std::int64_t offset, std::int64_t size,
                       std::int64_t pictureSize) {
    // The centre of the picture pixel in drawable pixels, then in window coordinates.
    const std::int64_t numerator = ((2 * p + 1) * size + 2 * offset * pictureSize) * win;
    return static_cast<LONG>(FloorDivide(numerator, 2 * pictureSize * draw));
  };
  return POINT{axis(pixel.x, window.cx, drawable.cx, fitted.x, fitted.width, picture.cx),
               axis(pixel.y, window.cy, drawable.cy, fitted.y, fitted.height, picture.cy)};
}

int FirstScale(int requested, SIZE workArea, SIZE picture) {
  if (requested >= 1 && requested <= 8) return requested;
  if (picture.cx <= 0 || picture.cy <= 0) return 1;
  // Each side within the area's, and at most 85 % of its surface: 100·n²·w·h ≤ 85·W·H.
  const auto fits = [&](std::int64_t n) {
    return n * picture.cx <= workArea.cx && n * picture.cy <= workArea.cy &&
           100 * n * n * picture.cx * picture.cy <= 85LL * workArea.cx * workArea.cy;
  };
  int scale = 1;
  while (scale < 8 && fits(scale + 1)) ++scale;
  return scale;
}

int ScaleOf(const char* text) {
  const std::string_view value = text ? text : "";
  if (value.size() != 1 || value[0] < '1' || value[0] > '8') return 0;
  return value[0] - '0';
}

}  // namespace backend::sdl

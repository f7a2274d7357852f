/*
 * Keeps the window's size between runs as two preferences, and checks and clamps them on reading
 * because the stored values may no longer suit the client area or desktop.
 */
#include "platform/backend/window_memory.h"

#include <algorithm>

#include "platform/backend/preferences.h"

namespace backend {
namespace {

constexpr DWORD kLargestSide = 16384;

// A 640-pixel client side accepts 320 to 16384; the floor of 1 still refuses a stored zero when
// client / 2 is 0.
bool IsUsable(std::optional<DWORD> side, LONG client) {
  return side && *side >= static_cast<DWORD>(std::max<LONG>(1, client / 2)) && *side <= kLargestSide;
}

}  // namespace

std::optional<SIZE> RememberedWindowSize(SIZE workArea, SIZE client) {
  const std::optional<DWORD> width = ReadPreference("WindowWidth");
  const std::optional<DWORD> height = ReadPreference("WindowHeight");
  if (!IsUsable(width, client.cx) || !IsUsable(height, client.cy)) return std::nullopt;
  return SIZE{std::min<LONG>(static_cast<LONG>(*width), std::max<LONG>(workArea.cx, 1)),
              std::min<LONG>(static_cast<LONG>(*height), std::max<LONG>(workArea.cy, 1))};
}

void RememberWindowSize(SIZE size) {
  if (size.cx <= 0 || size.cy <= 0) return;
  WritePreference("WindowWidth", static_cast<DWORD>(size.cx));
  WritePreference("WindowHeight", static_cast<DWORD>(size.cy));
}

}  // namespace backend

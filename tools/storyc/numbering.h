// Statement numbers. A routine's statements are numbered in text order (the
// branches of an @if one after the other): the first is 15 and each next one 2
// more, unless a beat ("== N") restarts the count at N, or a pin ("#N") gives
// its one statement N without moving the count. So adding a line moves the
// numbers of its own beat's later lines only, and a pinned line moves none.
// Numbers never fall; the first must be 14, 15 or 16.
#pragma once

#include <string>

#include "tools/storyc/diagnostics.h"
#include "tools/storyc/script.h"

namespace storyc {

inline constexpr std::uint32_t kFirstNumber = 15;
inline constexpr std::uint32_t kNumberStep = 2;

void AssignNumbers(Routine& routine, const std::string& file, Diagnostics& diagnostics);

}  // namespace storyc

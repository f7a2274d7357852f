// A start-up benchmark's end point: ORVANE_EXIT_AFTER_FIRST_FRAME ends the
// program right after its first present of a frame that is not all black, so
// that exec → exit times the start-up to the first composed picture. "stop"
// stops the process (SIGSTOP) first, so that a benchmark can read its memory.
#pragma once

#include <cstdint>

namespace backend {

// Each backend calls this once a frame has been shown, with its pixels.
void AfterPresent(const std::uint32_t* pixels, int width, int height);

}  // namespace backend

/*
 * Provides the millisecond tick count and the sleep call on top of the POSIX monotonic clock and
 * nanosleep.
 */
#include "platform/win32/kernel/clock.h"

#include <time.h>
#include <unistd.h>

#include <atomic>

namespace win32 {
namespace {
std::atomic<DWORD> tickOffset{0};
}

void SetTickCountOffset(DWORD offset) { tickOffset = offset; }

}  // namespace win32

DWORD WINAPI GetTickCount() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t milliseconds =
      static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  // Both operands are 32-bit and unsigned, so the sum wraps: 5 ms plus an offset of 0xFFFFFFFF
  // gives 4.
  return static_cast<DWORD>(milliseconds) + win32::tickOffset.load(std::memory_order_relaxed);
}

void WINAPI Sleep(DWORD milliseconds) {
  if (milliseconds == INFINITE) {
    for (;;) pause();
  }
  timespec duration{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupting signal leaves the remaining time in duration, so the loop sleeps just that.
  while (nanosleep(&duration, &duration) != 0) {
  }
}

// The pixel memory of pictures: whole zeroed pages. A released block is kept
// for the next picture of its size, up to a bound: the pictures of a screen or
// a scene come and go in the same few sizes, while fresh pages cost a fault
// each on first touch and their release a flush of every core's page cache.
#pragma once

#include <windows.h>

#include <cstddef>

namespace VRN::picture_memory {

// Bytes kept for reuse at most.
constexpr std::size_t kKeptLimit = std::size_t{16} << 20;

// size bytes of zeroed memory; null when the system has none.
BYTE* Take(std::size_t size);
// Memory from Take, with the size it was taken with.
void Give(BYTE* bits, std::size_t size);
// Bytes now kept for reuse.
std::size_t KeptBytes();

}  // namespace VRN::picture_memory

/*
 * Recycles pixel blocks through one process-wide list guarded by a mutex. Give puts a block on the
 * list while the total stays within kKeptLimit and otherwise frees it; Take looks there for a
 * block of the same page-rounded size before asking the system.
 */
#include "engine/graphics/picture_memory.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace VRN::picture_memory {
namespace {

constexpr std::size_t kPage = 4096;

struct Block {
  BYTE* bits;
  std::size_t size;  // whole pages
};

struct Kept {
  std::mutex lock;
  std::vector<Block> blocks;
  std::size_t bytes = 0;
};

// Never destroyed: pictures are released by static destructors too.
Kept& TheKept() {
  static Kept* kept = new Kept;
  return *kept;
}

// Rounds up to full pages, so 5000 bytes become 8192 and match any kept block of two pages.
std::size_t WholePages(std::size_t size) { return (size + kPage - 1) / kPage * kPage; }

BYTE* TakeKept(std::size_t pages) {
  Kept& kept = TheKept();
  std::lock_guard guard(kept.lock);
  for (auto it = kept.blocks.rbegin(); it != kept.blocks.rend(); ++it) {
    if (it->size != pages) continue;
    BYTE* bits = it->bits;
    kept.bytes -= pages;
    // Converts the reverse iterator to a forward one at the same element, as erase requires.
    kept.blocks.erase(std::next(it).base());
    return bits;
  }
  return nullptr;
}

}  // namespace

BYTE* Take(std::size_t size) {
  if (size == 0) return nullptr;
  if (BYTE* bits = TakeKept(WholePages(size))) {
    // A reused block holds old pixels; fresh pages from VirtualAlloc are already zero.
    std::memset(bits, 0, size);
    return bits;
  }
  return static_cast<BYTE*>(VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE));
}

void Give(BYTE* bits, std::size_t size) {
  if (!bits) return;
  const std::size_t pages = WholePages(size);
  {
    Kept& kept = TheKept();
    std::lock_guard guard(kept.lock);
    if (kept.bytes + pages <= kKeptLimit) {
      kept.blocks.push_back(Block{bits, pages});
      kept.bytes += pages;
      return;
    }
  }
  VirtualFree(bits, 0, MEM_RELEASE);
}

std::size_t KeptBytes() {
  Kept& kept = TheKept();
  std::lock_guard guard(kept.lock);
  return kept.bytes;
}

}  // namespace VRN::picture_memory

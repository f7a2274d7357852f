/*
 * Looks up gallery entries by scanning the table up to the row without a matchFile; a page exists
 * when its position 0 does.
 */
#include "game/modes/gallery_pages.h"

int GalleryEntryAt(int heroine, int page, int t) {
  int found = 0;
  for (const demo::GalleryEntry* entry = demo::kGalleryTable; entry->matchFile; ++entry) {
    if (entry->heroine != heroine || entry->page != page) continue;
    if (found++ == t) return static_cast<int>(entry - demo::kGalleryTable);
  }
  return -1;
}

bool HasGalleryPage(int heroine, int page) { return GalleryEntryAt(heroine, page, 0) >= 0; }

// The gallery table read as pages: each heroine's entries in table order, at
// most nine to a page.
#pragma once

#include "demo/gallery_table.h"

// The table index of the t-th entry of the heroine's page, or -1.
int GalleryEntryAt(int heroine, int page, int t);
bool HasGalleryPage(int heroine, int page);

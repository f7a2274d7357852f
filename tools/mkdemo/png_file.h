// PNG files of RGBA pictures, for the desktop's icons: eight bits a channel,
// not interlaced, the pixels deflated in stored blocks (icons are small, and
// this needs no compression library).
#pragma once

#include <vector>

#include "tools/mkdemo/raster.h"

namespace mkdemo {

std::vector<unsigned char> EncodePng(const Raster& picture);

}  // namespace mkdemo

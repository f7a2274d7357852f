// Pictures of the main screens, composed from the generated PSDs the way the
// program lays them out, for looking at the title without running it.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdemo/picture.h"

namespace mkdemo {

struct NamedPicture {
  std::string kind;
  std::string name;
  Picture picture;
};

// Whether a picture is one of those the screens are composed from.
bool IsScreenPicture(const std::string& name);
// Writes one PPM file per screen into the directory.
void WriteScreens(const std::vector<NamedPicture>& pictures, const std::string& directory);

}  // namespace mkdemo

// The program's icons for the desktop, drawn from the title picture's art.
#pragma once

#include <string>
#include <vector>

namespace mkdemo {

// Writes DIRECTORY/<side>.png, a square icon, for each side.
void WriteIcons(const std::string& directory, const std::vector<int>& sides);

}  // namespace mkdemo

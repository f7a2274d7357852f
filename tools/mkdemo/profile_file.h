// The title's profile: the INI file named after the program, beside it.
#pragma once

#include <string>

namespace mkdemo {

// The text of orvane.ini (CP932, CR LF line ends).
std::string ProfileText();

}  // namespace mkdemo

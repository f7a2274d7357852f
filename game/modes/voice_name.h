// The voice name of a scene: its voice files lie in a folder named after it.
#pragma once

#include <string>
#include <string_view>

// The label in upper case with "_" as "-" (a_01a: A-01A); double-byte characters stay as they are.
std::string VoiceName(std::string_view label);

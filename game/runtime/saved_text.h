// A string field of a save block. The file may come from anywhere: the text
// ends at its first zero byte or at the end of the field, whichever comes first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

template <std::size_t N>
std::string_view SavedText(const char (&field)[N]) {
  return std::string_view(field, static_cast<std::size_t>(std::find(field, field + N, '\0') - field));
}

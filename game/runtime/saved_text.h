// A string field of a save block. The file may come from anywhere: the text
// ends at its first zero byte or at the end of the field, whichever comes first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/files/cp932.h"

template <std::size_t N>
std::string_view SavedText(const char (&field)[N]) {
  return std::string_view(field, static_cast<std::size_t>(std::find(field, field + N, '\0') - field));
}

// Stores text zero-padded into the field, cut at a character boundary so that
// the field never ends in half a double-byte character.
template <std::size_t N>
void StoreText(char (&field)[N], std::string_view text) {
  std::size_t length = 0;
  while (length < text.size()) {
    const std::size_t next = length + (VRN::IsCp932LeadByte(static_cast<unsigned char>(text[length])) ? 2 : 1);
    if (next > N - 1 || next > text.size()) break;
    length = next;
  }
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), length);
}

// Names (files, profile sections and keys, modules, registry keys) compare
// without regard to ASCII case. They are CP932 bytes: the trail byte of a
// double-byte character may look like a letter or a backslash, so it is never
// folded and never taken for a separator.
#pragma once

#include <cstddef>
#include <string_view>

namespace win32 {

constexpr bool IsLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Length of the character that starts at text[i]: 2 for a complete double-byte character, else 1.
constexpr std::size_t CharLength(std::string_view text, std::size_t i) {
  return IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace win32

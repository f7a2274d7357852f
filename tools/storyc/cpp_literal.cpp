#include "tools/storyc/cpp_literal.h"

namespace storyc {

std::string CppLiteral(std::string_view bytes) {
  std::string out = "\"";
  bool secondByte = false;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // The second byte of a CP932 pair may look like ASCII ('\\' in 表); it stays a byte.
    const bool plain = !secondByte && b >= 0x20 && b < 0x7F && c != '"' && c != '\\' && c != '?';
    secondByte = !secondByte && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC));
    if (plain) {
      out += c;
    } else {
      out += '\\';
      out += static_cast<char>('0' + (b >> 6));
      out += static_cast<char>('0' + ((b >> 3) & 7));
      out += static_cast<char>('0' + (b & 7));
    }
  }
  return out + "\"";
}

}  // namespace storyc

/*
 * Converts text between UTF-8 and CP932 through iconv. The encoder holds one conversion descriptor
 * from construction to destruction and screens its input with the UTF-8 check before iconv sees
 * it, while the way back opens and closes a descriptor in each call. Neither reports why a
 * conversion failed: the encoder gives no value, the way back an empty string.
 */
#include "tools/storyc/cp932.h"

#include <stdexcept>

namespace storyc {

Cp932Encoder::Cp932Encoder() : cd_(iconv_open("CP932", "UTF-8")) {
  if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
}

Cp932Encoder::~Cp932Encoder() { iconv_close(cd_); }

std::optional<std::string> Cp932Encoder::Encode(std::string_view utf8) {
  if (!IsUtf8(utf8)) return std::nullopt;
  // CP932 never takes more bytes than UTF-8 for the same text.
  std::string out(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  // A call with null buffers returns the descriptor to its initial state, so nothing left by a
  // failed conversion reaches this one.
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

std::string Cp932ToUtf8(const std::string& cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  // One CP932 byte becomes at most three UTF-8 bytes, as a half-width katakana does.
  std::string out(cp932.size() * 3 + 1, '\0');
  char* in = const_cast<char*>(cp932.data());
  std::size_t inLeft = cp932.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  const bool ok = iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return {};
  out.resize(out.size() - toLeft);
  return out;
}

bool IsUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p++;
    if (c < 0x80) continue;
    int more;
    char32_t value, least;
    if ((c & 0xE0) == 0xC0) more = 1, value = c & 0x1F, least = 0x80;
    else if ((c & 0xF0) == 0xE0) more = 2, value = c & 0x0F, least = 0x800;
    else if ((c & 0xF8) == 0xF0) more = 3, value = c & 0x07, least = 0x10000;
    else return false;
    if (end - p < more) return false;
    for (int i = 0; i < more; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
      value = (value << 6) | (*p & 0x3F);
    }
    // The least value catches overlongs: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  }
  return true;
}

}  // namespace storyc

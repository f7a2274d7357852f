// UTF-8 source text to the CP932 bytes the engine compares and draws.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace storyc {

class Cp932Encoder {
 public:
  Cp932Encoder();
  ~Cp932Encoder();
  Cp932Encoder(const Cp932Encoder&) = delete;
  Cp932Encoder& operator=(const Cp932Encoder&) = delete;

  // Empty when the text is not valid UTF-8 or holds a character CP932 lacks.
  std::optional<std::string> Encode(std::string_view utf8);

 private:
  iconv_t cd_;
};

// CP932 bytes back to UTF-8, for messages; empty when they are not CP932.
std::string Cp932ToUtf8(const std::string& cp932);

// Whether the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace storyc

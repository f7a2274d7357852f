/*
 * Converts CP932 text to UTF-8 through iconv, returning the input unchanged when iconv offers no
 * such conversion.
 */
#include <iconv.h>

#include "platform/backend/sdl/sdl_backend.h"

namespace backend::sdl {

std::string Utf8FromCp932(const std::string& text) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return text;
  // One input byte can need three UTF-8 bytes, as a half-width katakana does, so the buffer
  // reserves triple the input plus four.
  std::string converted(text.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* out = converted.data();
  std::size_t outLeft = converted.size();
  while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
    // A byte that is not CP932 is shown as "?" and skipped.
    if (outLeft == 0) break;
    *out++ = '?';
    --outLeft;
    ++in;
    --inLeft;
  }
  iconv_close(converter);
  converted.resize(converted.size() - outLeft);
  return converted;
}

}  // namespace backend::sdl

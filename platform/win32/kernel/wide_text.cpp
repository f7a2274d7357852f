/*
 * Converts text between CP932 and UTF-16 with iconv and offers the result through
 * MultiByteToWideChar. One helper serves both directions and opens its own converter on each call,
 * so no conversion state is shared. A conversion yields the complete text or nothing, which the
 * API function reports as ERROR_NO_UNICODE_TRANSLATION.
 */
#include "platform/win32/kernel/wide_text.h"

#include <iconv.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/kernel/errors.h"

namespace win32 {
namespace {

// The whole input converted, or null at the first sequence the code page lacks.
std::optional<std::string> Convert(const char* to, const char* from, const char* bytes, std::size_t size) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Doubling covers the largest growth, a one-byte character turning into a two-byte UTF-16 unit:
  // three ASCII bytes need 6 of the 10 bytes given.
  std::string converted(size * 2 + 4, '\0');
  char* in = const_cast<char*>(bytes);
  std::size_t inLeft = size;
  char* out = converted.data();
  std::size_t outLeft = converted.size();
  const bool complete = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!complete) return std::nullopt;
  // outLeft is the room iconv did not use, so this cuts the buffer to the bytes written.
  converted.resize(converted.size() - outLeft);
  return converted;
}

}  // namespace

std::optional<std::u16string> Utf16FromCp932(std::string_view text) {
  // Naming the byte order keeps iconv from putting a byte order mark in front, and it matches
  // char16_t in memory on a little-endian machine, so the bytes can be copied as they are.
  const auto bytes = Convert("UTF-16LE", "CP932", text.data(), text.size());
  if (!bytes) return std::nullopt;
  std::u16string wide(bytes->size() / 2, u'\0');
  std::memcpy(wide.data(), bytes->data(), wide.size() * 2);
  return wide;
}

std::optional<std::string> Cp932FromUtf16(std::u16string_view text) {
  return Convert("CP932", "UTF-16LE", reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

}  // namespace win32

int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR wide, int size) {
  using namespace win32;
  if (codePage != CP_ACP || !text || size < 0 || (size > 0 && !wide)) return Fail(ERROR_INVALID_PARAMETER, 0);
  // A length of -1 takes the terminator along.
  const std::string_view input = length < 0 ? std::string_view(text, std::strlen(text) + 1)
                                            : std::string_view(text, static_cast<std::size_t>(length));
  const auto converted = Utf16FromCp932(input);
  if (!converted) return Fail(ERROR_NO_UNICODE_TRANSLATION, 0);
  const int needed = static_cast<int>(converted->size());
  // A size of zero only asks for the length, in UTF-16 units: "abc" with length -1 answers 4,
  // terminator included.
  if (size == 0) return needed;
  if (needed > size) return Fail(ERROR_INSUFFICIENT_BUFFER, 0);
  std::copy(converted->begin(), converted->end(), wide);
  return needed;
}

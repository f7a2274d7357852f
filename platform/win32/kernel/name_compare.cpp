/*
 * Compares two names of equal length character by character, folding ASCII letters and matching
 * double-byte characters exactly.
 */
#include "platform/win32/kernel/name_compare.h"

namespace win32 {
namespace {

constexpr char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    // Measuring `a` suffices: a differing lead byte in `b` already fails the comparison.
    const std::size_t length = CharLength(a, i);
    if (length == 2) {
      if (a.substr(i, 2) != b.substr(i, 2)) return false;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace win32

/*
 * Folds case, compares and finds the last character in code page 932 text, stepping by whole
 * characters so that a trail byte is never taken for a letter or a backslash.
 */
#include "engine/files/cp932.h"

namespace VRN {
namespace {

unsigned char FoldCase(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

}  // namespace

void Cp932ToUpper(char* text) {
  for (char* p = text; *p; p += Cp932CharLength(p)) {
    if (Cp932CharLength(p) == 1) *p = static_cast<char>(FoldCase(static_cast<unsigned char>(*p)));
  }
}

int Cp932CompareNoCase(const char* a, const char* b) {
  for (;;) {
    const auto ca = static_cast<unsigned char>(*a);
    const auto cb = static_cast<unsigned char>(*b);
    const bool wide = Cp932CharLength(a) == 2;
    const unsigned char fa = wide ? ca : FoldCase(ca);
    const unsigned char fb = Cp932CharLength(b) == 2 ? cb : FoldCase(cb);
    if (fa != fb) return fa < fb ? -1 : 1;
    if (ca == 0) return 0;
    if (wide) {  // the trail bytes compare exactly
      // If b ends right after the same lead byte, its zero differs from a's trail byte and returns
      // here, so the step of two cannot pass the end of b.
      if (a[1] != b[1]) return static_cast<unsigned char>(a[1]) < static_cast<unsigned char>(b[1]) ? -1 : 1;
      a += 2;
      b += 2;
    } else {
      ++a;
      ++b;
    }
  }
}

char Cp932LastChar(const char* text) {
  char last = 0;
  // A double-byte character resets the result, so a trail byte 0x5C is not reported as a path
  // separator.
  for (const char* p = text; *p; p += Cp932CharLength(p)) last = Cp932CharLength(p) == 1 ? *p : 0;
  return last;
}

}  // namespace VRN

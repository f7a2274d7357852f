// Shift-JIS (code page 932) text: the engine's names and paths. A lead byte and
// its trail byte form one character; a trail byte may be 0x5C ("\") or a letter,
// so splitting and case folding walk characters, not bytes.
#pragma once

#include <cstddef>

namespace VRN {

constexpr bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Length in bytes of the character at `text` (1 or 2; 1 for a lead byte that ends the text).
inline std::size_t Cp932CharLength(const char* text) {
  return IsCp932LeadByte(static_cast<unsigned char>(text[0])) && text[1] != '\0' ? 2 : 1;
}

// Upper-cases single-byte letters in place; double-byte characters stay as they are.
void Cp932ToUpper(char* text);
// Compares without regard to the case of single-byte letters; <0, 0, >0.
int Cp932CompareNoCase(const char* a, const char* b);
// The last single-byte character of the text, or 0 (empty, or it ends in a double-byte one).
char Cp932LastChar(const char* text);

}  // namespace VRN

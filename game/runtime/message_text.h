// The text of a message as the message window types it: cleaned up, then
// broken into lines of 44 bytes and pages of three lines by the Japanese rules
// (no closing mark or small kana at a line's start, no opening bracket at its end).
#pragma once

#include <string>

namespace message_text {

constexpr int kLineBytes = 44;
constexpr int kPageLines = 3;

// "・・・。" becomes "・・・"; tabs and full-width spaces go.
void CleanUp(std::string& text);
// Three rounds of: no empty lines, no empty page starts, no line starting
// with a character that may not begin one, no line ending in an opening bracket.
void BreakLines(std::string& text);

}  // namespace message_text

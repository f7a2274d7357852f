#include "game/runtime/message_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/files/cp932.h"

namespace message_text {
namespace {

constexpr std::string_view kNoLineStart[] = {"・", "。", "、", "ー", "～", "？", "！", "）", "」", "』", "ぁ",
                                             "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ",
                                             "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "々"};
constexpr std::string_view kNoLineEnd[] = {"（", "「", "『"};
constexpr std::string_view kPadding = "　";
constexpr char kLineFeed = '\n';
constexpr char kFormFeed = '\f';
// The last cell a character may start in: the text layer wraps beyond it.
constexpr int kLastColumn = kLineBytes - 2;

// A character of the text where the text layer puts it.
struct Placed {
  std::size_t at;
  std::size_t length;
  int line;
  int column;
};

std::vector<Placed> Place(const std::string& text) {
  std::vector<Placed> placed;
  int line = 0, column = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = VRN::Cp932CharLength(text.c_str() + i);
    placed.push_back(Placed{i, length, line, column});
    if (text[i] == kFormFeed) {
      line = (line / kPageLines + 1) * kPageLines;
      column = 0;
    } else if (text[i] == kLineFeed || (column += static_cast<int>(length)) > kLastColumn) {
      // The layer moves to the next line as soon as a line is full.
      ++line;
      column = 0;
    }
    i += length;
  }
  return placed;
}

template <std::size_t N>
bool IsOneOf(const std::string& text, const Placed& c, const std::string_view (&set)[N]) {
  const std::string_view character(text.data() + c.at, c.length);
  return std::find(std::begin(set), std::end(set), character) != std::end(set);
}

bool PrecededByBreak(const std::string& text, const Placed& c) {
  return c.at > 0 && (text[c.at - 1] == kLineFeed || text[c.at - 1] == kFormFeed);
}

// Each pass makes one change and answers true, or answers false when nothing is left to change.
bool RemoveEmptyLine(std::string& text) {
  for (const Placed& c : Place(text))
    if (text[c.at] == kLineFeed && c.column == 0) return text.erase(c.at, 1), true;
  return false;
}

bool RemoveEmptyPageStart(std::string& text) {
  for (const Placed& c : Place(text))
    if (text[c.at] == kFormFeed && c.column == 0 && c.line % kPageLines == 0) return text.erase(c.at, 1), true;
  return false;
}

// A wrapped line that would start with a closing mark takes the character
// before the marks ending the previous line down with them.
bool MoveLineStartDown(std::string& text) {
  const std::vector<Placed> placed = Place(text);
  for (std::size_t k = 1; k < placed.size(); ++k) {
    const Placed& c = placed[k];
    if (c.column != 0 || c.line == 0 || PrecededByBreak(text, c) || !IsOneOf(text, c, kNoLineStart)) continue;
    std::size_t first = k;  // the run of marks ending the previous line starts here
    while (first > 0 && IsOneOf(text, placed[first - 1], kNoLineStart)) --first;
    const std::size_t run = k - first;
    if (first == 0 || placed[first].at < 2) continue;  // the run reaches back to the text's start
    std::string padding;
    for (std::size_t i = 0; i <= run; ++i) padding += kPadding;
    text.insert(placed[first - 1].at, padding);
    return true;
  }
  return false;
}

bool MoveLineEndDown(std::string& text) {
  for (const Placed& c : Place(text)) {
    if (c.column != kLastColumn || !IsOneOf(text, c, kNoLineEnd) || (c.at > 0 && text[c.at - 1] == kLineFeed)) continue;
    text.insert(c.at, kPadding);
    return true;
  }
  return false;
}

void Repeat(bool (*pass)(std::string&), std::string& text) {
  // Every change removes a byte or moves a character to a later line, so the passes end.
  for (std::size_t guard = 0; guard < 4 * text.size() + 16 && pass(text); ++guard) {
  }
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
}

void RemoveCharacters(std::string& text, std::string_view character) {
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = VRN::Cp932CharLength(text.c_str() + i);
    if (std::string_view(text.data() + i, length) != character) kept.append(text, i, length);
    i += length;
  }
  text = kept;
}

}  // namespace

void CleanUp(std::string& text) {
  ReplaceAll(text, "・・・。", "・・・");
  RemoveCharacters(text, "\t");
  RemoveCharacters(text, kPadding);
}

void BreakLines(std::string& text) {
  for (int round = 0; round < 3; ++round) {
    Repeat(RemoveEmptyLine, text);
    Repeat(RemoveEmptyPageStart, text);
    Repeat(MoveLineStartDown, text);
    Repeat(MoveLineEndDown, text);
  }
}

}  // namespace message_text

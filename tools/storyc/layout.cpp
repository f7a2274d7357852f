/*
 * Finds messages that would leave a very short line in the message window. The check walks each
 * routine's nodes, including both arms of a branch, breaks each message into lines and records a
 * warning when a line after the first is short. Text stays in CP932 until a warning is written,
 * and it is stepped through by whole characters because the second byte of a pair can look like
 * ASCII.
 */
#include "tools/storyc/layout.h"

#include <string_view>

#include "demo/story/speakers.h"
#include "engine/files/cp932.h"
#include "game/runtime/message_text.h"
#include "tools/storyc/cp932.h"

namespace storyc {
namespace {

constexpr std::string_view kPadding = "\x81\x40";      // the full-width space the breaking pads with
constexpr std::string_view kClosingQuote = "\x81\x76";  // 」

// What the window is given: the speaker's prefix replaced as the runtime does,
// and the one closing quote at the end taken off.
std::string WithoutSpeaker(std::string text) {
  const demo::Speaker* speaker = demo::FindSpeaker(text);
  if (!speaker) return text;
  const std::string_view prefix = speaker->prefix;
  // The search restarts after each replacement and takes only hits that begin within the first
  // prefix.size() bytes. With a 6-byte prefix, a hit at 5 is replaced and one at 6 stays.
  for (std::size_t at = text.find(prefix); at != std::string::npos && at < prefix.size(); at = text.find(prefix))
    text.replace(at, prefix.size(), speaker->replacement);
  std::size_t last = std::string::npos;
  // Walks from the front to find where the last character begins. The final bytes 81 76 may also
  // be the second byte of one character followed by the letter v, which must not be cut.
  for (std::size_t i = 0; i < text.size(); i += VRN::Cp932CharLength(text.c_str() + i)) last = i;
  if (last != std::string::npos && std::string_view(text).substr(last) == kClosingQuote) text.erase(last);
  return text;
}

std::size_t VisibleCharacters(const std::string& line) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = VRN::Cp932CharLength(line.c_str() + i);
    // Padding takes up space but is not seen, so two characters followed by three full-width
    // spaces count as 2.
    if (std::string_view(line).substr(i, length) != kPadding) ++count;
    i += length;
  }
  return count;
}

void Collect(const std::vector<Node>& body, const std::string& file, LayoutFigures& figures) {
  for (const Node& node : body) {
    if (node.branch) {
      Collect(node.branch->then, file, figures);
      Collect(node.branch->otherwise, file, figures);
    }
    if (!node.statement || node.statement->op != Op::kMessage) continue;
    ++figures.messages;
    const std::vector<std::string> lines = WindowLines(node.statement->text);
    if (!HasShortLine(lines)) continue;
    std::string shown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == "\f") {
        shown += "\xE2\x8F\x8F";  // ⏏
        continue;
      }
      shown += Cp932ToUtf8(lines[i]);
      // The last line gets no end mark, nor does a line before a page end, whose own mark already
      // closes it.
      if (i + 1 < lines.size() && lines[i + 1] != "\f") shown += "\xE2\x8F\x8E";  // ⏎
    }
    figures.warnings.push_back({file, node.statement->line, shown});
  }
}

}  // namespace

std::vector<std::string> WindowLines(const std::string& message) {
  std::string text = WithoutSpeaker(message);
  message_text::CleanUp(text);
  message_text::BreakLines(text);
  // The text layer's placement: a line feed ends a line, a form feed a page, and
  // a line is full once a character reaches past its last cell.
  std::vector<std::string> lines(1);
  int column = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = VRN::Cp932CharLength(text.c_str() + i);
    const char c = text[i];
    if (c == '\f') {
      // Drops the empty line left open when a line feed or a full line comes just before the form
      // feed.
      if (lines.back().empty()) lines.pop_back();
      lines.push_back("\f");
      lines.push_back("");
      column = 0;
    } else if (c == '\n') {
      lines.push_back("");
      column = 0;
    } else {
      lines.back().append(text, i, length);
      // Columns are bytes, so a full-width character takes two. If kLineBytes were 48, a line of
      // them would close after the 24th, when the column reaches 48 and passes 46.
      if ((column += static_cast<int>(length)) > message_text::kLineBytes - 2) {
        lines.push_back("");
        column = 0;
      }
    }
    i += length;
  }
  while (!lines.empty() && (lines.back().empty() || lines.back() == "\f")) lines.pop_back();
  return lines;
}

bool HasShortLine(const std::vector<std::string>& lines) {
  std::vector<std::size_t> counts;
  for (const std::string& line : lines)
    if (line != "\f") counts.push_back(VisibleCharacters(line));
  if (counts.size() < 2) return false;
  // Starts at 1 because a short first line is accepted: counts of 20 and 2 are reported, 2 and 20
  // are not. Pages form one run, so a short line opening a second page is reported.
  for (std::size_t i = 1; i < counts.size(); ++i)
    if (counts[i] <= kShortLineCharacters) return true;
  return false;
}

// Each pair is walked as given, so the caller must list a routine once for its messages to count
// once.
LayoutFigures CheckLayout(const std::vector<std::pair<const Routine*, std::string>>& routinesWithFiles) {
  LayoutFigures figures;
  for (const auto& [routine, file] : routinesWithFiles) Collect(routine->body, file, figures);
  return figures;
}

}  // namespace storyc

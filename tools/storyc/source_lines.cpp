/*
 * Reads a source whole, up to a bound, and cuts it into lines and words. The cutting functions
 * return views, so the text they are given must outlive the results.
 */
#include "tools/storyc/source_lines.h"

#include <fstream>

namespace storyc {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::string> ReadSource(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  // In pieces, so a small file costs a small buffer and a huge one stops at the bound.
  std::string bytes;
  char piece[64 * 1024];
  // The last, short read sets the fail bit, so the loop goes by gcount and still appends that
  // piece.
  while (bytes.size() <= kMaxSourceBytes && in.read(piece, sizeof piece).gcount() > 0)
    bytes.append(piece, static_cast<std::size_t>(in.gcount()));
  // A normal end of file also sets fail; just bad means a read error.
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  if (bytes.size() > kMaxSourceBytes) {
    error = "is larger than " + std::to_string(kMaxSourceBytes) + " bytes";
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  // A final line break adds no empty line: a text of one ended line gives one entry, while blank
  // lines between others are kept, so line numbers stay true.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  s = Trim(s);
  while (!s.empty()) {
    std::size_t end = 0;
    while (end < s.size() && !IsBlank(s[end])) ++end;
    words.push_back(s.substr(0, end));
    s = Trim(s.substr(end));
  }
  return words;
}

}  // namespace storyc

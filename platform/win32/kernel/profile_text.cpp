/*
 * Parses profile text without copying: the names and values handed out are views into the caller's
 * text, which must outlive them. ForEachLine splits the text and has ParseLine classify each line,
 * ForEachEntry narrows that to one section, and the search and listing functions only supply the
 * visitor. A visitor that answers false ends the scan. Nothing is kept between calls.
 */
#include "platform/win32/kernel/profile_text.h"

#include <algorithm>

#include "platform/win32/kernel/name_compare.h"

namespace win32::profile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

struct Line {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string_view name;
  std::string_view value;
};

// The last "]" that is not the trail byte of a double-byte character, or npos.
std::size_t ClosingBracket(std::string_view line) {
  // Steps by whole characters because the trail byte of a double-byte character can equal "]"; a
  // plain backward search could cut a name in half.
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < line.size(); i += CharLength(line, i))
    if (line[i] == ']') found = i;
  return found;
}

Line ParseLine(std::string_view line) {
  line = TrimBlanks(line);
  if (line.starts_with('[')) {
    const std::size_t close = ClosingBracket(line);
    // A "[" line without a closing bracket falls through and may still be an entry: "[a=b" gives
    // the key "[a".
    if (close != std::string_view::npos) return {Line::kSection, TrimBlanks(line.substr(1, close - 1)), {}};
  }
  const std::size_t equals = line.find('=');  // "=" is never a trail byte
  if (equals == std::string_view::npos) return {};
  const std::string_view name = TrimBlanks(line.substr(0, equals));
  if (name.empty() || name.starts_with(';')) return {};
  return {Line::kEntry, name, TrimBlanks(line.substr(equals + 1))};
}

// Calls visit(line) for each line until it answers false.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    // Without a final LF, find answers npos; the two min calls then keep the cut inside the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const Line line = ParseLine(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.kind != Line::kOther && !visit(line)) return;
  }
}

// Calls visit(entry) for each entry of the first section named `section`, until it answers false.
template <class Visit>
void ForEachEntry(std::string_view text, std::string_view section, Visit visit) {
  section = TrimBlanks(section);
  enum { kBefore, kInside, kAfter } where = kBefore;
  ForEachLine(text, [&](const Line& line) {
    if (line.kind == Line::kSection) {
      // The order of these two tests matters: a second header of the same name first turns kInside
      // into kAfter, so it cannot start the section again and the scan ends there.
      if (where == kInside) where = kAfter;
      if (where == kBefore && EqualNoCase(line.name, section)) where = kInside;
      return where != kAfter;
    }
    return where != kInside || visit(line);
  });
}

std::string_view StripQuotes(std::string_view value) {
  // The size test keeps a lone quote from serving as both ends: one quote stays as it is, two
  // become an empty value.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  key = TrimBlanks(key);
  std::optional<std::string_view> value;
  ForEachEntry(text, section, [&](const Line& line) {
    if (EqualNoCase(line.name, key)) value = StripQuotes(line.value);
    // Stopping here makes the first of duplicate keys win. An empty value also stops the search,
    // since the optional is set.
    return !value;
  });
  return value;
}

std::vector<std::string_view> SectionNames(std::string_view text) {
  std::vector<std::string_view> names;
  ForEachLine(text, [&](const Line& line) {
    if (line.kind == Line::kSection && !line.name.empty()) names.push_back(line.name);
    return true;
  });
  return names;
}

std::vector<std::string_view> KeyNames(std::string_view text, std::string_view section) {
  std::vector<std::string_view> names;
  ForEachEntry(text, section, [&](const Line& line) {
    names.push_back(line.name);
    return true;
  });
  return names;
}

}  // namespace win32::profile

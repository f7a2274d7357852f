/*
 * Reads and edits registry text held in memory; only FilePath looks outside its arguments, at the
 * environment. FindKey turns the lines of a key's listings into values through ParseValue. The
 * editing functions return a complete new text built by Edit or NewListing, or nullopt when there
 * is nothing to change or the value cannot be written. What LineOf writes, ParseValue must be able
 * to read back, so quoting and number format have to change on both sides together. Loading,
 * locking and saving are left to the caller.
 */
#include "platform/win32/kernel/registry_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/win32/kernel/name_compare.h"
#include "platform/win32/kernel/profile_text.h"

namespace win32::registry {
namespace {

using profile::TrimBlanks;

// A "..." string at the start of `text`, unescaped; `text` moves past it. Nullopt when unterminated.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  if (!text.starts_with('"')) return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i < text.size();) {
    if (text[i] == '"') {
      text.remove_prefix(i + 1);
      return value;
    }
    // The byte after a backslash is taken literally, so an escaped quote does not end the string.
    // A backslash as the very last byte has nothing to escape, and the string then counts as
    // unterminated.
    if (text[i] == '\\' && i + 1 < text.size()) {
      value += text[i + 1];
      i += 2;
      continue;
    }
    const std::size_t length = CharLength(text, i);
    value.append(text.substr(i, length));
    i += length;
  }
  return std::nullopt;
}

// "@" gives an empty name, which is how Value marks the default value; nullopt means instead that
// no name starts here.
std::optional<std::string> TakeName(std::string_view& text) {
  if (text.starts_with('@')) {
    text.remove_prefix(1);
    return std::string();
  }
  return TakeQuoted(text);
}

std::optional<std::string> DwordData(std::string_view digits) {
  DWORD number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
  // from_chars stops at the first character that is no digit, so `end` must reach the end of the
  // input: "2g" is refused. Fewer than eight digits are accepted: "2a" is 42 and gives the bytes
  // 2A 00 00 00.
  if (digits.empty() || digits.size() > 8 || error != std::errc{} || end != digits.data() + digits.size())
    return std::nullopt;
  std::string data(4, '\0');
  for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<char>(number >> (8 * i));
  return data;
}

std::optional<Value> ParseValue(std::string_view line) {
  // TakeName moves `line` past the name, so what remains has to begin with "=".
  const auto name = TakeName(line);
  line = TrimBlanks(line);
  if (!name || !line.starts_with('=')) return std::nullopt;
  line = TrimBlanks(line.substr(1));
  if (line.starts_with('"')) {
    // Text after the closing quote is not looked at, whereas a dword must fill the rest of the
    // line.
    auto data = TakeQuoted(line);
    if (data) return Value{*name, REG_SZ, std::move(*data)};
  } else if (line.starts_with("dword:")) {
    auto data = DwordData(line.substr(6));
    if (data) return Value{*name, REG_DWORD, std::move(*data)};
  }
  return std::nullopt;
}

// Overwrites in place when the name matches, so a later line wins but keeps the earlier one's
// position, and the list holds a name only once.
void Store(std::vector<Value>& values, Value value) {
  for (Value& existing : values) {
    if (EqualNoCase(existing.name, value.name)) {
      existing = std::move(value);
      return;
    }
  }
  values.push_back(std::move(value));
}

// The backslash test keeps siblings apart: for the path A\B, the key A\B\C is below it, but A\BC
// and A\B itself are not. The size test must come first to make the index valid.
bool IsBelow(std::string_view key, std::string_view path) {
  return key.size() > path.size() && key[path.size()] == '\\' && EqualNoCase(key.substr(0, path.size()), path);
}

// The text's lines, each with its line break.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // Capping at size() - 1 lets a last line without LF be taken whole. Joined in order the pieces
    // give back the exact text, which Edit relies on to preserve lines.
    const std::size_t end = std::min(text.find('\n'), text.size() - 1);
    lines.push_back(text.substr(0, end + 1));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A line without its line break and blanks.
std::string_view ContentOf(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  return TrimBlanks(line);
}

// The key a "[...]" line starts, or nullopt for any other line.
std::optional<std::string_view> KeyOfLine(std::string_view line) {
  line = ContentOf(line);
  if (!line.starts_with('[') || !line.ends_with(']')) return std::nullopt;
  return TrimBlanks(line.substr(1, line.size() - 2));
}

// Checks only the name and the "=", so a line whose value ParseValue would refuse still matches
// and is replaced when that name is set.
bool NamesValue(std::string_view line, std::string_view name) {
  line = ContentOf(line);
  const auto named = TakeName(line);
  return named && TrimBlanks(line).starts_with('=') && EqualNoCase(*named, name);
}

// `text` in quotes with '"' and '\' escaped, walking whole CP932 characters so a
// trail byte is never taken for either.
std::optional<std::string> Quoted(std::string_view text) {
  // The explicit length 3 is needed because the literal would otherwise end at its NUL.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return std::nullopt;
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharLength(text, i);
    // A lead byte alone ends the text: the reader would pair it with the closing quote.
    if (length == 1 && IsLeadByte(text[i])) return std::nullopt;
    if (length == 1 && (text[i] == '"' || text[i] == '\\')) quoted += '\\';
    quoted.append(text.substr(i, length));
    i += length;
  }
  return quoted + '"';
}

std::optional<std::string> LineOf(const Value& value) {
  std::string line;
  if (value.name.empty()) {
    line = "@";
  } else if (auto name = Quoted(value.name)) {
    line = std::move(*name);
  } else {
    return std::nullopt;
  }
  line += '=';
  if (value.type == REG_DWORD && value.data.size() == 4) {
    DWORD number = 0;
    // Without the unsigned char cast a byte of 0x80 or more could be sign-extended and fill the
    // higher bits.
    for (std::size_t i = 0; i < 4; ++i) number |= DWORD{static_cast<unsigned char>(value.data[i])} << (8 * i);
    char digits[9];
    const auto end = std::to_chars(digits, digits + 8, number, 16).ptr;
    // to_chars writes no leading zeros, so they are added up to eight digits: 42 gives "2a" and
    // becomes dword:0000002a.
    line += "dword:" + std::string(8 - (end - digits), '0') + std::string(digits, end);
  } else if (value.type == REG_SZ) {
    auto data = Quoted(value.data);
    if (!data) return std::nullopt;
    line += *data;
  } else {
    return std::nullopt;
  }
  return line + '\n';
}

// An empty `line` lists the key alone. The heading is added only to an empty text; FindKey passes
// over it because no key has started there.
std::string NewListing(std::string_view text, std::string_view path, std::string_view line) {
  std::string edited(text);
  if (edited.empty()) edited = "Windows Registry Editor Version 5.00\n";
  if (!edited.ends_with('\n')) edited += '\n';
  edited.append("\n[").append(path).append("]\n").append(line);
  return edited;
}

// The text without the lines of value `name` in the key's listings, with `line` (if
// any) after the last non-blank line of the key's last listing.
std::string Edit(std::string_view text, std::string_view path, std::string_view name, std::string_view line) {
  std::vector<std::string> kept;
  // An index into `kept`, so dropped lines do not shift it. Setting "a" in the lines [K], "a"=...,
  // blank, [Z] keeps [K] at 0, drops "a" and puts the new line at 1, before the blank one.
  std::optional<std::size_t> place;
  bool inside = false;
  for (std::string_view raw : LinesOf(text)) {
    if (const auto key = KeyOfLine(raw)) {
      inside = EqualNoCase(*key, path);
      if (inside) place = kept.size();
    } else if (inside && NamesValue(raw, name)) {
      continue;
    } else if (inside && !ContentOf(raw).empty()) {
      place = kept.size();
    }
    kept.emplace_back(raw);
  }
  // A key that exists only through keys below it has no listing of its own, so `place` is unset
  // and a new listing is added.
  if (line.empty() || !place) {
    std::string edited;
    for (const std::string& each : kept) edited += each;
    return line.empty() ? edited : NewListing(edited, path, line);
  }
  // The last line of the text may lack its LF; the new line would otherwise be joined to it.
  if (!kept[*place].ends_with('\n')) kept[*place] += '\n';
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(*place) + 1, std::string(line));
  std::string edited;
  for (const std::string& each : kept) edited += each;
  return edited;
}

}  // namespace

std::optional<std::string> WithKey(std::string_view text, std::string_view path) {
  if (FindKey(text, path)) return std::nullopt;
  return NewListing(text, path, "");
}

std::optional<std::string> WithValue(std::string_view text, std::string_view path, const Value& value) {
  const auto line = LineOf(value);
  if (!line) return std::nullopt;
  return Edit(text, path, value.name, *line);
}

// Checks with FindKey first so that nullopt can report a missing value, which RegDeleteValueA
// turns into ERROR_FILE_NOT_FOUND. The "[key]" line stays, so the key outlives its last value.
std::optional<std::string> WithoutValue(std::string_view text, std::string_view path, std::string_view name) {
  const auto values = FindKey(text, path);
  if (!values || std::none_of(values->begin(), values->end(),
                              [&](const Value& value) { return EqualNoCase(value.name, name); }))
    return std::nullopt;
  return Edit(text, path, name, "");
}

std::optional<std::vector<Value>> FindKey(std::string_view text, std::string_view path) {
  bool found = false;
  bool inside = false;
  std::vector<Value> values;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = TrimBlanks(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.starts_with('[') && line.ends_with(']')) {
      const std::string_view key = TrimBlanks(line.substr(1, line.size() - 2));
      inside = EqualNoCase(key, path);
      // A listed key below `path` proves that the key exists but adds no values, so the answer can
      // be an empty list.
      found = found || inside || IsBelow(key, path);
    } else if (inside) {
      if (auto value = ParseValue(line)) Store(values, std::move(*value));
    }
  }
  if (!found) return std::nullopt;
  return values;
}

// Only an absolute XDG_CONFIG_HOME counts; a relative or empty one falls back to HOME. The result
// contains a slash in each case, which Update in registry.cpp needs to split off the folder.
std::string FilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/orvane/registry";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/orvane/registry";
}

}  // namespace win32::registry

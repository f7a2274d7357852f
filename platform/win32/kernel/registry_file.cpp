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
  if (digits.empty() || digits.size() > 8 || error != std::errc{} || end != digits.data() + digits.size())
    return std::nullopt;
  std::string data(4, '\0');
  for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<char>(number >> (8 * i));
  return data;
}

std::optional<Value> ParseValue(std::string_view line) {
  const auto name = TakeName(line);
  line = TrimBlanks(line);
  if (!name || !line.starts_with('=')) return std::nullopt;
  line = TrimBlanks(line.substr(1));
  if (line.starts_with('"')) {
    auto data = TakeQuoted(line);
    if (data) return Value{*name, REG_SZ, std::move(*data)};
  } else if (line.starts_with("dword:")) {
    auto data = DwordData(line.substr(6));
    if (data) return Value{*name, REG_DWORD, std::move(*data)};
  }
  return std::nullopt;
}

void Store(std::vector<Value>& values, Value value) {
  for (Value& existing : values) {
    if (EqualNoCase(existing.name, value.name)) {
      existing = std::move(value);
      return;
    }
  }
  values.push_back(std::move(value));
}

bool IsBelow(std::string_view key, std::string_view path) {
  return key.size() > path.size() && key[path.size()] == '\\' && EqualNoCase(key.substr(0, path.size()), path);
}

}  // namespace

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
      found = found || inside || IsBelow(key, path);
    } else if (inside) {
      if (auto value = ParseValue(line)) Store(values, std::move(*value));
    }
  }
  if (!found) return std::nullopt;
  return values;
}

std::string FilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/orvane/registry";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/orvane/registry";
}

}  // namespace win32::registry

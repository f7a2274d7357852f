// Profile files are read afresh on every call (they are small), at most the first
// MiB of them; a missing file, or a directory in its place, answers the defaults.
// A file name without a directory is looked up in the current directory (there is
// no Windows directory).
#include "platform/win32/kernel/profile.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/kernel/path.h"
#include "platform/win32/kernel/profile_text.h"
#include "platform/win32/kernel/small_file.h"

namespace win32::profile {
namespace {

// As much as fits with its terminator; answers the characters copied.
DWORD CopyString(std::string_view value, char* buffer, DWORD size) {
  const std::size_t length = std::min<std::size_t>(value.size(), size - 1);
  std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

// Names each followed by a NUL, then one more NUL. When they do not fit, the last name that
// starts is cut short and followed by two NULs, and the answer is size - 2.
DWORD CopyList(const std::vector<std::string_view>& names, char* buffer, DWORD size) {
  std::size_t used = 0;
  for (std::string_view name : names) {
    if (used + name.size() + 1 + 1 > size) {
      if (size < 2) {
        buffer[0] = '\0';
        return 0;
      }
      const std::size_t room = size - 2 - std::min<std::size_t>(used, size - 2);
      std::memcpy(buffer + used, name.data(), std::min(room, name.size()));
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + used, name.data(), name.size());
    used += name.size();
    buffer[used++] = '\0';
  }
  buffer[used] = '\0';
  if (used == 0 && size >= 2) buffer[1] = '\0';
  return static_cast<DWORD>(used);
}

// The default loses its trailing spaces; a null default is "".
std::string_view DefaultOf(const char* defaultValue) {
  std::string_view value = defaultValue ? defaultValue : "";
  while (value.ends_with(' ')) value.remove_suffix(1);
  return value;
}

std::optional<std::string> ReadProfile(const char* fileName) {
  const HostPath path = ResolvePath(fileName ? fileName : "");
  if (path.error != ERROR_SUCCESS) return std::nullopt;
  return ReadFileHead(path.path);
}

}  // namespace

DWORD GetString(std::optional<std::string_view> text, const char* section, const char* key, const char* defaultValue,
                char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const std::string_view fallback = DefaultOf(defaultValue);
  if (!text) return CopyString(fallback, buffer, size);
  if (!section) return CopyList(SectionNames(*text), buffer, size);
  if (!key) {
    const auto keys = KeyNames(*text, section);
    return keys.empty() ? CopyString(fallback, buffer, size) : CopyList(keys, buffer, size);
  }
  return CopyString(FindValue(*text, section, key).value_or(fallback), buffer, size);
}

// An empty value counts as missing, as with the system.
UINT GetInt(std::optional<std::string_view> text, const char* section, const char* key, INT defaultValue) {
  if (!text || !section || !key) return static_cast<UINT>(defaultValue);
  const auto value = FindValue(*text, section, key);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  return ParseInt(*value);
}

UINT ParseInt(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  UINT base = 10;
  if (value.substr(i, 2) == "0x" || value.substr(i, 2) == "0X") {
    base = 16;
    i += 2;
  }
  UINT result = 0;
  for (; i < value.size(); ++i) {
    const char c = value[i];
    UINT digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<UINT>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<UINT>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<UINT>(c - 'A' + 10);
    else break;
    result = result * base + digit;
  }
  return negative ? 0u - result : result;
}

}  // namespace win32::profile

DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                                      LPCSTR fileName) {
  const auto text = win32::profile::ReadProfile(fileName);
  return win32::profile::GetString(text, section, key, defaultValue, buffer, size);
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  const auto text = win32::profile::ReadProfile(fileName);
  return win32::profile::GetInt(text, section, key, defaultValue);
}

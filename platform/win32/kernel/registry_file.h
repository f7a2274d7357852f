// The registry: a small text file in the style of a .reg file,
// $XDG_CONFIG_HOME/orvane/registry (by default ~/.config/orvane/registry):
//
//   ; comment
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\ORVANE.EXE]
//   @="C:\\home\\player\\orvane\\orvane"
//   "Path"="C:\\home\\player\\orvane"
//   "Runs"=dword:0000002a
//
// A "[key]" line starts a key (its full path from the root key's name); "@" is the key's
// default value, "name" a named one; "..." is a string (REG_SZ; "\" escapes the next
// character), dword:XXXXXXXX a 32-bit hexadecimal number (REG_DWORD). Keys and value names
// compare without regard to case. Other lines are ignored; a key listed twice has the
// values of both, the later one winning. At most the first MiB of the file is read.
//
// Writes edit the text and keep every line they do not concern byte for byte, so
// comments, lines this reader skips and damage stay as they were.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32::registry {

struct Value {
  std::string name;  // "" for the default value
  DWORD type = REG_SZ;
  std::string data;  // the string without terminator, or the number's 4 bytes (little-endian)
};

// The values of the key at `path` ("HKEY_LOCAL_MACHINE\SOFTWARE\..."), or nullopt when the
// text has no such key. A key also exists when only keys below it are listed.
std::optional<std::vector<Value>> FindKey(std::string_view text, std::string_view path);

std::string FilePath();

// The text with the key at `path` listed; nullopt when it exists already (also
// when only keys below it are listed).
std::optional<std::string> WithKey(std::string_view text, std::string_view path);

// The text with `value` set in the key at `path`: its earlier lines of that name in
// the key go, the new line ends the key's last listing (a new listing at the end
// when the key is not listed). Nullopt when a line cannot hold the value: a string
// with a line break or a NUL, or a name or string ending in half a CP932 character.
std::optional<std::string> WithValue(std::string_view text, std::string_view path, const Value& value);

// The text without the value named `name` in the key at `path`; nullopt when the key
// has no such value.
std::optional<std::string> WithoutValue(std::string_view text, std::string_view path, std::string_view name);

}  // namespace win32::registry

// The answers of the profile calls over the text of a profile file, with the
// system's buffer rules; the calls themselves only read the file.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace win32::profile {

// GetPrivateProfileStringA over `text` (nullopt: the file is missing).
DWORD GetString(std::optional<std::string_view> text, const char* section, const char* key, const char* defaultValue,
                char* buffer, DWORD size);

// GetPrivateProfileIntA over `text` (nullopt: the file is missing).
UINT GetInt(std::optional<std::string_view> text, const char* section, const char* key, INT defaultValue);

// The integer rule: leading blanks, an optional sign, "0x" for hexadecimal, digits up to
// the first other character, modulo 2^32; no digits is 0.
UINT ParseInt(std::string_view value);

}  // namespace win32::profile

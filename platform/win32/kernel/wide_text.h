// Conversions between the program's code page (CP932) and UTF-16 at the edges where
// components take wide names.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// Null when the text is not valid in its encoding.
std::optional<std::u16string> Utf16FromCp932(std::string_view text);
std::optional<std::string> Cp932FromUtf16(std::u16string_view text);

}  // namespace win32

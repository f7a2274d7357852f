// A source file as lines, read with bounds: sources are written by hand and
// may be anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace storyc {

inline constexpr std::size_t kMaxSourceBytes = 1 << 20;
inline constexpr std::size_t kMaxLineBytes = 4096;

// The file's bytes; empty with a reason in `error` when it cannot be read or is too large.
std::optional<std::string> ReadSource(const std::string& path, std::string& error);

// Lines without their ends ("\n" or "\r\n"); a UTF-8 byte order mark is dropped.
std::vector<std::string_view> SplitLines(std::string_view text);

// Without ASCII blanks at either end.
std::string_view Trim(std::string_view s);

// Words separated by ASCII blanks.
std::vector<std::string_view> Words(std::string_view s);

}  // namespace storyc

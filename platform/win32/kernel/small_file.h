// Reads the small text files the layer itself parses (profiles, the registry
// file, the mount table): at most a bounded number of bytes, so a huge or
// endless file cannot exhaust memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace win32 {

inline constexpr std::size_t kSmallFileLimit = std::size_t{1} << 20;

// The first `limit` bytes of a regular file (those under /proc included, whatever size they
// report); nullopt when it cannot be opened or is not a regular file.
std::optional<std::string> ReadFileHead(const std::string& hostPath, std::size_t limit = kSmallFileLimit);

}  // namespace win32

// The profile reader over hostile bytes: every answer fits its buffer, ends in a
// NUL where it says, and nothing is written outside the buffer (each buffer is
// allocated to its exact size, so the address sanitizer sees any overrun).
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win32/kernel/profile.h"
#include "platform/win32/kernel/profile_text.h"

namespace {

constexpr std::size_t kNamesPerLevel = 4;

void QueryString(std::string_view text, const char* section, const char* key, DWORD size) {
  std::vector<char> buffer(size);
  const DWORD answer = win32::profile::GetString(text, section, key, "default ", buffer.data(), size);
  if (answer >= size || buffer[answer] != '\0') std::abort();
  // The section list always ends in two NULs inside the buffer.
  const std::string_view written(buffer.data(), size);
  if (!section && size >= 2 && written.find(std::string_view("\0\0", 2)) == std::string_view::npos) std::abort();
}

void QueryAll(std::string_view text, const char* section, const char* key) {
  for (DWORD size : {1u, 2u, 3u, 8u, 512u}) QueryString(text, section, key, size);
  win32::profile::GetInt(text, section, key, -7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  QueryAll(text, nullptr, nullptr);
  QueryAll(text, "STARTUP", "MODULE");
  QueryAll(text, "SCENARIO", nullptr);
  const auto sections = win32::profile::SectionNames(text);
  for (std::size_t i = 0; i < sections.size() && i < kNamesPerLevel; ++i) {
    const std::string section(sections[i]);
    QueryAll(text, section.c_str(), nullptr);
    const auto keys = win32::profile::KeyNames(text, section);
    for (std::size_t j = 0; j < keys.size() && j < kNamesPerLevel; ++j) {
      QueryAll(text, section.c_str(), std::string(keys[j]).c_str());
    }
  }
  return 0;
}

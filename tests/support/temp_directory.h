// Test scaffolding for code that touches files: a fresh temporary directory,
// and guards that restore the current directory and environment variables.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Owns the directory for its lifetime; it cannot be copied, as two owners would both remove it.
class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string.
    host_ = mkdtemp(pattern.data());
  }
  ~TempDirectory() {
    std::error_code ignored;
    // A test may have taken rights away from the directory itself; without them its entries could
    // not be listed or deleted. Errors are ignored so that the destructor does not throw.
    std::filesystem::permissions(host_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(host_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // The host path of `relative` ("a/b") inside the directory.
  std::string Host(std::string_view relative = "") const {
    return relative.empty() ? host_ : host_ + "/" + std::string(relative);
  }
  // The same place as the engine names it: "C:\tmp\orvane-kernel-...\a\b".
  std::string Engine(std::string_view relative = "") const {
    std::string path = "C:" + Host(relative);
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  }
  std::string Write(std::string_view relative, std::string_view content) const {
    const std::string path = Host(relative);
    // The stream would not create missing directories itself.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string Write(std::string_view relative, const std::vector<unsigned char>& bytes) const {
    // The length goes along with the pointer, so zero bytes inside the content are kept.
    return Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  std::string MakeDirectory(std::string_view relative) const {
    const std::string path = Host(relative);
    std::filesystem::create_directories(path);
    return path;
  }

 private:
  std::string host_;
};

// Declare it after a TempDirectory that the test enters: members are destroyed in reverse order,
// so the process leaves the directory before it is removed.
class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard() : saved_(std::filesystem::current_path()) {}
  ~CurrentDirectoryGuard() { std::filesystem::current_path(saved_); }
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  std::filesystem::path saved_;
};

// Sets (or with nullopt unsets) a variable for the guard's lifetime.
class EnvironmentGuard {
 public:
  EnvironmentGuard(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied, because the pointer from getenv may not survive the change below. A variable that
    // was not set stays nullopt and is unset again at the end.
    if (const char* old = getenv(name)) saved_ = old;
    Apply(value);
  }
  ~EnvironmentGuard() { Apply(saved_); }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    // An empty string still sets the variable; only nullopt removes it.
    if (value) setenv(name_, value->c_str(), 1);
    else unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive the guard, as a literal does.
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace test

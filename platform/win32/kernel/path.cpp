/*
 * Converts paths between the engine's form and the host's. ResolvePath picks a root and gathers
 * the components into a list, applying "." and ".." as they are added; Walk then follows that list
 * from the root, replacing each name by its spelling on disk. Errors travel in the HostPath
 * together with the path reached so far.
 */
#include "platform/win32/kernel/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/win32/kernel/drives.h"
#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/name_compare.h"

namespace win32 {
namespace {

using Components = std::vector<std::string>;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void AddComponent(Components& components, std::string_view name) {
  // Doubled, leading and trailing separators produce empty names, which are dropped here.
  if (name.empty() || name == ".") return;
  if (name == "..") {
    if (!components.empty()) components.pop_back();  // never above the root
    return;
  }
  components.emplace_back(name);
}

// Engine text: a trail byte that looks like "\" belongs to its character.
void AddEngineComponents(Components& components, std::string_view path) {
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < path.size()) {
    if (IsSeparator(path[i])) {
      AddComponent(components, path.substr(start, i - start));
      start = ++i;
    } else {
      i += CharLength(path, i);
    }
  }
  AddComponent(components, path.substr(start));
}

// Host text: "/" is always a separator, whatever the bytes around it.
void AddHostComponents(Components& components, std::string_view path) {
  while (!path.empty()) {
    const std::size_t end = std::min(path.find('/'), path.size());
    AddComponent(components, path.substr(0, end));
    path.remove_prefix(std::min(end + 1, path.size()));
  }
}

std::string Join(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

// The entry of `directory` that matches `name` without regard to case; the least in byte
// order when several do, so that the answer does not depend on the directory's order.
std::optional<std::string> FindNoCase(const std::string& directory, std::string_view name) {
  DIR* stream = opendir(directory.c_str());
  if (!stream) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view candidate = entry->d_name;
    // For "data", with both "DATA" and "Data" present, "DATA" is kept because 'A' (0x41) sorts
    // before 'a' (0x61). The name is copied, since the next readdir may overwrite the entry.
    if (EqualNoCase(candidate, name) && (!found || candidate < *found)) found.emplace(candidate);
  }
  closedir(stream);
  return found;
}

// The entry `name` of `directory` as spelt on disk.
HostPath FindEntry(const std::string& directory, std::string_view name) {
  HostPath exact{Join(directory, name), ERROR_SUCCESS};
  struct stat status {};
  // lstat does not follow links, so a link whose target is missing still counts as an existing
  // entry.
  if (lstat(exact.path.c_str(), &status) == 0) return exact;
  // Only a missing name is worth a scan; other failures, such as a denied directory, are reported
  // as they are.
  if (errno != ENOENT) return {exact.path, ErrorFromErrno(errno)};
  if (auto spelt = FindNoCase(directory, name)) return {Join(directory, *spelt), ERROR_SUCCESS};
  return {exact.path, ERROR_FILE_NOT_FOUND};
}

HostPath Walk(const std::string& root, const Components& components) {
  HostPath current{root, ERROR_SUCCESS};
  for (std::size_t i = 0; i < components.size(); ++i) {
    HostPath next = FindEntry(current.path, components[i]);
    const bool last = i + 1 == components.size();
    // For "A\B\C", a missing C stays ERROR_FILE_NOT_FOUND, while a missing A or B becomes
    // ERROR_PATH_NOT_FOUND.
    if (next.error == ERROR_FILE_NOT_FOUND && !last) next.error = ERROR_PATH_NOT_FOUND;
    if (next.error != ERROR_SUCCESS) return next;
    current = std::move(next);
  }
  // With no components, as for "C:\", the loop is skipped and the answer is the root itself, which
  // is not checked here.
  return current;
}

}  // namespace

HostPath ResolvePath(std::string_view path) {
  if (path.empty()) return {"", ERROR_PATH_NOT_FOUND};
  std::string root = "/";
  Components components;
  if (path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0])) {
    const auto drive = FindDrive(path[0]);
    if (!drive) return {std::string(path), ERROR_PATH_NOT_FOUND};
    if (const DWORD error = RootError(*drive)) return {drive->root, error};
    root = drive->root;
    // What follows the colon is taken from the drive's root, so "C:Pic.psd" and "C:\Pic.psd"
    // resolve alike.
    path.remove_prefix(2);
  } else if (!IsSeparator(path[0])) {
    // These go in first so that a ".." in the engine path can remove them: "..\c" in /a/b gives
    // the components a, c.
    AddHostComponents(components, CurrentHostDirectory());
  }
  AddEngineComponents(components, path);
  return Walk(root, components);
}

std::string EnginePathOf(std::string_view hostPath) {
  while (hostPath.size() > 1 && hostPath.back() == '/') hostPath.remove_suffix(1);
  std::string path = "C:";
  if (!hostPath.starts_with('/')) path += '\\';
  // A plain byte loop is enough: "/" (0x2F) lies below the CP932 trail bytes, which start at 0x40.
  // "/data/x/" becomes "C:\data\x", and "/" becomes "C:\".
  for (char c : hostPath) path += c == '/' ? '\\' : c;
  return path;
}

std::string CurrentHostDirectory() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size())) {
      buffer.resize(std::strlen(buffer.c_str()));
      return buffer;
    }
    // ERANGE means the buffer is too small, so it doubles from 256 to 512 and so on; other errors
    // end the loop with an empty answer.
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace win32

/*
 * Chooses, names and fills the folder for the saves. UseUserSaveFolder drives the rest: TitleId
 * gives the last path component, ChooseSaveFolder the whole path, PrepareSaveFolder makes the
 * folder and brings older saves over, and EnginePath turns the host path into the form the engine
 * takes.
 */
#include "game/shell/save_folder.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/files/path.h"
#include "game/runtime/save_files.h"
#include "game/shell/launch_options.h"

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Drops every other character instead of replacing it: "My Game!" becomes "MyGame". The result can
// be empty, which TitleId treats as no name at all.
std::string Kept(std::string_view text) {
  std::string id;
  for (const char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') id += c;
  return id;
}

bool HoldsSaves(const fs::path& folder) {
  std::error_code error;
  for (const std::string& name : SaveFileNames())
    if (fs::is_regular_file(folder / name, error)) return true;
  return false;
}

}  // namespace

fs::path ChooseSaveFolder(const std::string& saveDirectoryOption, const std::string& titleId) {
  if (!saveDirectoryOption.empty()) return fs::absolute(saveDirectoryOption);
  fs::path data = Environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the desktop's own rules say.
  if (data.empty() || data.is_relative()) {
    const std::string home = Environment("HOME");
    if (home.empty()) return {};
    data = fs::path(home) / ".local" / "share";
  }
  return data / "orvane" / titleId;
}

std::string TitleId(const Configuration& configuration, const char* program) {
  char value[VRN::kPathSize];
  if (const std::string id = Kept(configuration.GetString(value, "ID")); !id.empty()) return id;
  char base[VRN::kPathSize];
  const char* archive = configuration.GetString(value, "ARCHIVE")[0] ? value : program;
  // The inner call fills the buffer with the file name, and the outer one cuts the extension off
  // within that same buffer.
  const std::string id = Kept(VRN::GetBaseNamePart(base, VRN::GetFileNamePart(base, archive)));
  return id.empty() ? "orvane" : id;
}

std::string EnginePath(const fs::path& hostPath) {
  // A relative path is resolved against the current directory, and "." and ".." are folded by text
  // alone, without following links.
  std::string path = "C:" + fs::absolute(hostPath).lexically_normal().string();
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

bool PrepareSaveFolder(const fs::path& folder, const fs::path& gameFolder) {
  std::error_code error;
  const bool existed = fs::is_directory(folder, error);
  if (!existed && !fs::create_directories(folder, error)) return false;
  // Only a folder made just now gets its mode set; one that was already there keeps the user's own
  // permissions.
  if (!existed) fs::permissions(folder, fs::perms::owner_all, error);
  // One save in the folder is enough to skip the copying, so old files never mix with newer
  // progress. The same holds when both paths name one folder.
  if (HoldsSaves(folder) || fs::equivalent(folder, gameFolder, error)) return true;
  for (const std::string& name : SaveFileNames())
    if (fs::is_regular_file(gameFolder / name, error)) fs::copy_file(gameFolder / name, folder / name, error);
  return true;
}

void UseUserSaveFolder(const Configuration& configuration, const char* program) {
  const LaunchOptions& options = GetLaunchOptions();
  if (!options.userFolders) return;
  const fs::path folder = ChooseSaveFolder(options.saveDirectory, TitleId(configuration, program));
  std::error_code error;
  // The current directory counts as the game folder here, so it must already be set. The save
  // directory is switched last, once the folder is ready.
  if (folder.empty() || !PrepareSaveFolder(folder, fs::current_path(error)) ||
      !SetSaveDirectory(EnginePath(folder).c_str()))
    std::fprintf(stderr, "orvane: the save folder \"%s\" cannot be made; saves stay beside the game\n", folder.c_str());
}

// Starting documents and programs: "open" on a program starts it directly; any
// other file is opened with the desktop's xdg-open. Paths are engine paths.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/win32/kernel/path.h"

extern char** environ;

namespace {

constexpr UINT_PTR kStarted = 33;  // any value above 32 means success

bool IsProgram(const std::string& hostPath) {
  struct stat status {};
  return stat(hostPath.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(hostPath.c_str(), X_OK) == 0;
}

// Splits parameters at spaces, keeping double-quoted parts together.
std::vector<std::string> SplitParameters(const char* parameters) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (const char* p = parameters ? parameters : ""; *p; ++p) {
    if (*p == '"') {
      quoted = !quoted;
      any = true;
    } else if (*p == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += *p;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

UINT_PTR Spawn(std::vector<std::string> arguments, const std::string& directory) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return SE_ERR_FNF;
  // The started program runs on its own; its end is collected so that it leaves no zombie.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return kStarted;
}

}  // namespace

BOOL WINAPI ShellExecuteExA(LPSHELLEXECUTEINFOA info) {
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOA) || !info->lpFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string verb = info->lpVerb ? info->lpVerb : "open";
  const win32::HostPath file = win32::ResolvePath(info->lpFile);
  std::string directory;
  if (info->lpDirectory && *info->lpDirectory) directory = win32::ResolvePath(info->lpDirectory).path;
  UINT_PTR result = SE_ERR_FNF;
  if (file.error != ERROR_SUCCESS) {
    result = file.error == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF;
  } else if (verb != "open") {
    result = SE_ERR_NOASSOC;
  } else if (IsProgram(file.path)) {
    std::vector<std::string> arguments{file.path};
    for (std::string& word : SplitParameters(info->lpParameters)) arguments.push_back(std::move(word));
    result = Spawn(std::move(arguments), directory);
  } else {
    result = Spawn({"xdg-open", file.path}, directory);
  }
  info->hInstApp = reinterpret_cast<HINSTANCE>(result);
  info->hProcess = nullptr;
  if (result <= 32) {
    SetLastError(result == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

// Starting documents and programs. As on the system, the extension says which a
// file is: "open" starts a program (.EXE, .COM, .BAT, or a host program, which has
// no extension and may be run) directly and hands any other file, a document, to
// the desktop's xdg-open, whatever its execute bit (every file on vfat and iso9660
// media may have one). Paths are engine paths.
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/kernel/path.h"

extern char** environ;

namespace {

constexpr UINT_PTR kStarted = 33;  // any value above 32 means success

// By extension, as the system associates files; a host program has none, so a
// file without one is a program when it may be run (an installed copy of this one).
bool IsProgram(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
  }
  const char* extension = path.c_str() + dot;
  for (const char* program : {".exe", ".com", ".bat"})
    if (strcasecmp(extension, program) == 0) return true;
  return false;
}

// What a failed start answers, and the last error it leaves.
struct Failure {
  UINT_PTR result;
  DWORD error;
};

Failure FailureOfSpawn(int error, bool opener) {
  switch (error) {
    case ENOENT: return opener ? Failure{SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION} : Failure{SE_ERR_FNF, ERROR_FILE_NOT_FOUND};
    case ENOTDIR: return {SE_ERR_PNF, ERROR_PATH_NOT_FOUND};
    case EACCES:
    case EPERM:
    case ETXTBSY: return {SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED};
    case ENOEXEC:
    case ELIBBAD: return {ERROR_BAD_FORMAT, ERROR_BAD_FORMAT};
    case ENOMEM:
    case EAGAIN:
    case E2BIG: return {SE_ERR_OOM, ERROR_NOT_ENOUGH_MEMORY};
    default: return {SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED};
  }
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

// A program is started by its path; the opener is looked for on PATH. 0 or an errno.
int Spawn(std::vector<std::string> arguments, const std::string& directory, bool onPath) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t child = 0;
  const int error = onPath ? posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ)
                           : posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return error;
  // The started program runs on its own; its end is collected so that it leaves no zombie.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return 0;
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
  Failure failure{kStarted, ERROR_SUCCESS};
  if (file.error != ERROR_SUCCESS) {
    failure = file.error == ERROR_PATH_NOT_FOUND ? Failure{SE_ERR_PNF, ERROR_PATH_NOT_FOUND}
                                                 : Failure{SE_ERR_FNF, ERROR_FILE_NOT_FOUND};
  } else if (verb != "open") {
    failure = {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION};
  } else if (IsProgram(file.path)) {
    std::vector<std::string> arguments{file.path};
    for (std::string& word : SplitParameters(info->lpParameters)) arguments.push_back(std::move(word));
    if (const int error = Spawn(std::move(arguments), directory, false)) failure = FailureOfSpawn(error, false);
  } else if (const int error = Spawn({"xdg-open", file.path}, directory, true)) {
    failure = FailureOfSpawn(error, true);
  }
  info->hInstApp = reinterpret_cast<HINSTANCE>(failure.result);
  info->hProcess = nullptr;
  if (failure.result <= 32) {
    SetLastError(failure.error);
    return FALSE;
  }
  return TRUE;
}

/*
 * Reads the start of a file through one descriptor and checks the type after opening, so the check
 * and the reads concern the same file.
 */
#include "platform/win32/kernel/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace win32 {

std::optional<std::string> ReadFileHead(const std::string& hostPath, std::size_t limit) {
  // Non-blocking, so that a pipe in the file's place cannot hold the caller.
  const int descriptor = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> text;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    // From here on an empty file gives an empty string, not nullopt.
    text.emplace();
    char chunk[16384];
    while (text->size() < limit) {
      // A result of exactly `limit` bytes may be a cut file; Update in registry.cpp asks for one
      // byte more to tell.
      const std::size_t wanted = std::min(sizeof chunk, limit - text->size());
      const ssize_t got = read(descriptor, chunk, wanted);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      text->append(chunk, static_cast<std::size_t>(got));
    }
  }
  close(descriptor);
  return text;
}

}  // namespace win32

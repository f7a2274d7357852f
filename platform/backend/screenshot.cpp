/*
 * Saves a frame as a PNG in the user's pictures folder. SaveScreenshot finds and makes the folder,
 * claims a file name and copies the pixels on the caller's thread; a detached thread then encodes
 * and writes. The count in Pending rises before each thread starts and falls when its work is
 * over, which is what AwaitScreenshots waits for. Failures end as a line on standard error.
 */
#include "platform/backend/screenshot.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>
#include <zlib.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

namespace backend {
namespace {

// HOME counts only when it is an absolute path; otherwise the user's passwd entry is asked. Empty
// when neither gives an absolute path.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return "";
}

// "$HOME" at the start stands for the home folder; only absolute results count.
std::string Expanded(const std::string& value, const std::string& home) {
  std::string path = value;
  // The name must end after "$HOME": with home /home/u, "$HOME/Pics" becomes /home/u/Pics, while
  // "$HOMES/Pics" stays as it is and is then refused as not absolute.
  if (path.rfind("$HOME", 0) == 0 && (path.size() == 5 || path[5] == '/')) path = home + path.substr(5);
  return !path.empty() && path[0] == '/' ? path : "";
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs: a shell assignment of a
// quoted string, the last one counting, as when the shell reads the file.
std::string PicturesFromUserDirs(const std::string& home) {
  std::string config;
  if (const char* set = std::getenv("XDG_CONFIG_HOME"); set && set[0] == '/')
    config = set;
  else if (!home.empty())
    config = home + "/.config";
  else
    return "";
  std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
  std::string found;
  std::string line;
  std::size_t read = 0;
  constexpr std::size_t kLimit = 64 * 1024;
  while (read < kLimit && std::getline(file, line)) {
    // The extra one counts the newline. The limit is checked between lines, so the line that
    // crosses it is still read in full.
    read += line.size() + 1;
    std::size_t at = line.find_first_not_of(" \t");
    static constexpr char kName[] = "XDG_PICTURES_DIR=";
    // Blanks before the name are allowed, but a line starting with "#" does not match. The -1
    // leaves out the terminating zero of kName.
    if (at == std::string::npos || line.compare(at, sizeof kName - 1, kName) != 0) continue;
    at += sizeof kName - 1;
    if (at >= line.size() || line[at] != '"') continue;
    std::string value;
    bool closed = false;
    for (++at; at < line.size(); ++at) {
      if (line[at] == '"') {
        closed = true;
        break;
      }
      // A backslash is dropped and the character after it taken as it is, so an escaped quote
      // joins the value instead of closing it.
      if (line[at] == '\\' && at + 1 < line.size()) ++at;
      value += line[at];
    }
    if (!closed) continue;
    // A value that gives no absolute path leaves the earlier find in place.
    if (std::string path = Expanded(value, home); !path.empty()) found = path;
  }
  return found;
}

// Each missing folder on the way is made for the user alone.
bool MakeFolders(const std::string& path) {
  // Works from the deepest folder up: for /a/b/c with only /a present, the call for /a/b makes b
  // first, then c is made here. On failure errno tells the caller why.
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) return false;
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
  // EEXIST is success, since another process may have made the folder after the stat above.
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// A PNG chunk is length, type, data and CRC. The length counts the data alone, while the CRC
// covers type and data, hence start is taken after the length and size + 4 bytes are summed.
void PutChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

// Screenshots being written, so that a test can wait for them.
struct Pending {
  std::mutex lock;
  std::condition_variable done;
  int count = 0;
};

Pending& ThePending() {
  static auto* pending = new Pending;  // writers may outlive static destruction
  return *pending;
}

void Report(const std::string& path, const char* why) {
  std::fprintf(stderr, "orvane: screenshot not saved: %s: %s\n", path.c_str(), why);
  std::fflush(stderr);
}

// write may take only part of the bytes or be interrupted by a signal, so it is repeated from
// where it stopped until all are out.
bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t got = write(fd, bytes.data() + written, bytes.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    written += static_cast<std::size_t>(got);
  }
  return true;
}

void WriteScreenshot(int fd, const std::string& path, const std::vector<std::uint32_t>& frame, int width, int height) {
  const std::vector<unsigned char> png = EncodePng(frame.data(), width, height);
  bool written = !png.empty() && WriteAll(fd, png);
  const int error = png.empty() ? ENOMEM : errno;
  if (close(fd) != 0) written = false;
  if (!written) {
    // Takes away the empty or partial file, so that no broken PNG keeps the claimed name.
    unlink(path.c_str());
    Report(path, std::strerror(error));
  }
}

}  // namespace

bool IsScreenshotKey(int virtualKey) { return virtualKey == VK_F12 || virtualKey == kPrintScreenKey; }

std::string ScreenshotFolder() {
  const std::string home = HomeFolder();
  std::string pictures;
  if (const char* set = std::getenv("XDG_PICTURES_DIR")) pictures = Expanded(set, home);
  if (pictures.empty()) pictures = PicturesFromUserDirs(home);
  if (pictures.empty() && !home.empty()) pictures = home + "/Pictures";
  if (pictures.empty()) return "";
  while (pictures.size() > 1 && pictures.back() == '/') pictures.pop_back();
  return pictures + "/orvane";
}

// Rows filtered by their left neighbour (PNG filter 1), which a picture drawn
// in flat areas and gradients compresses well.
std::vector<unsigned char> EncodePng(const std::uint32_t* pixels, int width, int height) {
  // An empty result means failure. The upper limit keeps the raw size at 805,322,752 bytes at
  // most, which fits the 32-bit lengths used below.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return {};
  // Three colour bytes a pixel, and one byte in front of each row for its filter type.
  const std::size_t row = static_cast<std::size_t>(width) * 3 + 1;
  std::vector<unsigned char> raw(row * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    unsigned char* out = raw.data() + row * static_cast<std::size_t>(y);
    const std::uint32_t* in = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    *out++ = 1;
    // Starts at zero on every row, so the first pixel is stored unchanged, as the filter requires.
    std::uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
      // Each difference is cut to its low byte, so it wraps modulo 256: 0x102030 after 0x0F2131
      // gives 01 FF FF. Borrows from the higher colours fall away in the cast.
      const std::uint32_t p = in[x];
      *out++ = static_cast<unsigned char>((p >> 16) - (left >> 16));
      *out++ = static_cast<unsigned char>((p >> 8) - (left >> 8));
      *out++ = static_cast<unsigned char>(p - left);
      left = p;
    }
  }
  // Room for the worst case; compress2 then sets packedSize to the bytes really used, and only
  // those go into IDAT.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};

  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> png(std::begin(kSignature), std::end(kSignature));
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filtered by row, not interlaced
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", packed.data(), packedSize);
  PutChunk(png, "IEND", nullptr, 0);
  return png;
}

int CreateScreenshotFile(const std::string& folder, std::time_t when, std::string& path) {
  std::tm local{};
  char stamp[32] = "";
  if (!localtime_r(&when, &local) || std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0) {
    errno = EINVAL;
    return -1;
  }
  for (int copy = 1; copy < 1000; ++copy) {
    path = folder + "/orvane-" + stamp + (copy > 1 ? "-" + std::to_string(copy) : "") + ".png";
    // O_EXCL makes the test for a free name and its creation one step, so two screenshots in the
    // same second cannot get the same file.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Another name helps only when this one is taken; any other error goes straight to the caller
    // with its errno.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void SaveScreenshot(const std::uint32_t* pixels, int width, int height) {
  const std::string folder = ScreenshotFolder();
  // The fallback text is only for the message; nothing is written there.
  std::string path = folder.empty() ? "~/Pictures/orvane" : folder;
  if (folder.empty()) {
    Report(path, "no home folder");
    return;
  }
  if (width <= 0 || height <= 0) {
    Report(path, "no picture shown yet");
    return;
  }
  if (!MakeFolders(folder)) {
    Report(path, std::strerror(errno));
    return;
  }
  // The name is taken now, in the order of the presses; the encoding can wait.
  const int fd = CreateScreenshotFile(folder, std::time(nullptr), path);
  if (fd < 0) {
    Report(path, std::strerror(errno));
    return;
  }
  // The caller's pixels need to last only until this call returns. The shared pointer lets the
  // thread's closure be copied without copying the frame again.
  auto frame = std::make_shared<std::vector<std::uint32_t>>(
      pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  Pending& pending = ThePending();
  {
    // Counted before the thread starts; otherwise AwaitScreenshots could see zero and return too
    // early.
    std::lock_guard guard(pending.lock);
    ++pending.count;
  }
  std::thread([fd, path, frame, width, height, &pending] {
    WriteScreenshot(fd, path, *frame, width, height);
    std::lock_guard guard(pending.lock);
    if (--pending.count == 0) pending.done.notify_all();
  }).detach();
}

void AwaitScreenshots() {
  Pending& pending = ThePending();
  std::unique_lock guard(pending.lock);
  // Waits for a count of zero, so screenshots begun during the wait prolong it.
  pending.done.wait(guard, [&] { return pending.count == 0; });
}

}  // namespace backend

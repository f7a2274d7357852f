// The registry over the registry file. Keys are opened, created and have values
// read, set and deleted; nothing is enumerated or watched. Reads take the file
// afresh each time; a write replaces it whole (a temporary file in its folder,
// flushed, then renamed over it), one writer at a time: a lock in the process and
// an flock on the folder between processes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/name_compare.h"
#include "platform/win32/kernel/object.h"
#include "platform/win32/kernel/registry_file.h"
#include "platform/win32/kernel/small_file.h"

namespace win32::registry {
namespace {

struct Key final : KernelObject {
  Key(std::string path, REGSAM access) : path(std::move(path)), access(access) {}
  const std::string path;
  const REGSAM access;
};

constexpr REGSAM kRootAccess = KEY_ALL_ACCESS;

std::optional<std::string> RootName(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  return std::nullopt;
}

// The full path of a root or opened key, or nullopt for an invalid handle.
std::optional<std::string> PathOf(HKEY key) {
  if (auto root = RootName(key)) return root;
  const auto opened = LookupHandleAs<Key>(reinterpret_cast<HANDLE>(key));
  if (!opened) return std::nullopt;
  return opened->path;
}

bool Allows(HKEY key, REGSAM wanted) {
  if (RootName(key)) return (kRootAccess & wanted) == wanted;
  const auto opened = LookupHandleAs<Key>(reinterpret_cast<HANDLE>(key));
  return opened && (opened->access & wanted) == wanted;
}

HKEY NewHandle(std::string path, REGSAM access) {
  return reinterpret_cast<HKEY>(InsertHandle(std::make_shared<Key>(std::move(path), access)));
}

// A key the file can list: no empty part, no line break, no blank at its end.
bool IsWritableKeyPath(std::string_view subKey) {
  while (subKey.starts_with('\\')) subKey.remove_prefix(1);
  while (subKey.ends_with('\\')) subKey.remove_suffix(1);
  if (subKey.find("\\\\") != std::string_view::npos) return false;
  if (subKey.find_first_of("\r\n") != std::string_view::npos) return false;
  return subKey.empty() || (subKey.back() != ' ' && subKey.back() != '\t');
}

// Creates `folder` and the missing folders above it, each for the user alone.
int MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) break;
  }
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return errno;
  return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(descriptor, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// `text` in the file's place: whole or not at all, whenever the process ends.
LONG Replace(const std::string& file, int folderDescriptor, std::string_view text) {
  std::string temporary = file + ".XXXXXX";
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return static_cast<LONG>(ErrorFromErrno(errno));
  const bool written = fchmod(descriptor, 0600) == 0 && WriteAll(descriptor, text) && fsync(descriptor) == 0;
  const int error = errno;
  close(descriptor);
  if (!written || rename(temporary.c_str(), file.c_str()) != 0) {
    const int failure = written ? errno : error;
    unlink(temporary.c_str());
    return static_cast<LONG>(ErrorFromErrno(failure));
  }
  fsync(folderDescriptor);
  return ERROR_SUCCESS;
}

// Changes the file by `edit`, which answers the new text or nullopt to leave it as
// it is. A file that is not a regular one, or larger than a reader reads, is left
// alone: the change fails.
LONG Update(const std::function<std::optional<std::string>(std::string_view)>& edit) {
  static std::mutex writers;
  std::lock_guard guard(writers);
  const std::string file = FilePath();
  const std::string folder = file.substr(0, file.rfind('/'));
  if (const int error = MakeFolders(folder)) return static_cast<LONG>(ErrorFromErrno(error));
  const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderDescriptor < 0) return static_cast<LONG>(ErrorFromErrno(errno));
  while (flock(folderDescriptor, LOCK_EX) != 0 && errno == EINTR) {
  }
  LONG result = ERROR_SUCCESS;
  struct stat status {};
  std::optional<std::string> text;
  if (stat(file.c_str(), &status) == 0) {
    text = S_ISREG(status.st_mode) ? ReadFileHead(file, kSmallFileLimit + 1) : std::nullopt;
    if (!text) result = ERROR_ACCESS_DENIED;
  } else if (errno != ENOENT) {
    result = static_cast<LONG>(ErrorFromErrno(errno));
  }
  if (result == ERROR_SUCCESS && text && text->size() > kSmallFileLimit) result = ERROR_FILE_TOO_LARGE;
  if (result == ERROR_SUCCESS) {
    if (const auto edited = edit(text ? *text : std::string_view())) {
      result = edited->size() > kSmallFileLimit ? ERROR_FILE_TOO_LARGE : Replace(file, folderDescriptor, *edited);
    }
  }
  close(folderDescriptor);
  return result;
}

std::string Child(std::string path, std::string_view subKey) {
  while (subKey.starts_with('\\')) subKey.remove_prefix(1);
  while (subKey.ends_with('\\')) subKey.remove_suffix(1);
  if (!subKey.empty()) path.append("\\").append(subKey);
  return path;
}

// The key's values, or nullopt when the file or the key is missing.
std::optional<std::vector<Value>> ReadKey(const std::string& path) {
  const auto text = ReadFileHead(FilePath());
  if (!text) return std::nullopt;
  return FindKey(*text, path);
}

const Value* FindValue(const std::vector<Value>& values, std::string_view name) {
  for (const Value& value : values)
    if (EqualNoCase(value.name, name)) return &value;
  return nullptr;
}

// REG_SZ data is answered with its terminator.
std::string DataOf(const Value& value) {
  return value.type == REG_SZ ? value.data + '\0' : value.data;
}

}  // namespace
}  // namespace win32::registry

LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM desired, PHKEY result) {
  using namespace win32::registry;
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const auto base = PathOf(key);
  if (!base) return ERROR_INVALID_HANDLE;
  std::string path = Child(*base, subKey ? subKey : "");
  if (!ReadKey(path)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(std::move(path), desired);
  return ERROR_SUCCESS;
}

// Null data asks for the size only; a short buffer answers ERROR_MORE_DATA with the size needed.
LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  using namespace win32::registry;
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  const auto path = PathOf(key);
  if (!path) return ERROR_INVALID_HANDLE;
  const auto values = ReadKey(*path);
  const Value* value = values ? FindValue(*values, valueName ? valueName : "") : nullptr;
  if (!value) return ERROR_FILE_NOT_FOUND;
  const std::string bytes = DataOf(*value);
  if (type) *type = value->type;
  if (!dataSize) return ERROR_SUCCESS;
  const DWORD room = *dataSize;
  *dataSize = static_cast<DWORD>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (room < bytes.size()) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

// The key is listed in the file when it does not exist yet (not even as the key
// above a listed one).
LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM desired, LPSECURITY_ATTRIBUTES,
                            PHKEY result, LPDWORD disposition) {
  using namespace win32::registry;
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const auto base = PathOf(key);
  if (!base) return ERROR_INVALID_HANDLE;
  const std::string_view sub = subKey ? subKey : "";
  if (!IsWritableKeyPath(sub)) return ERROR_BAD_PATHNAME;
  std::string path = Child(*base, sub);
  bool created = false;
  if (!ReadKey(path)) {
    if (!Allows(key, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    const LONG written = Update([&](std::string_view text) {
      auto edited = WithKey(text, path);
      created = edited.has_value();
      return edited;
    });
    if (written != ERROR_SUCCESS) return written;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(std::move(path), desired);
  return ERROR_SUCCESS;
}

// REG_DWORD (4 bytes) and REG_SZ (a string without line breaks, its terminator
// optional) are what the file holds; other types are not supported.
LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  using namespace win32::registry;
  const auto path = PathOf(key);
  if (!path) return ERROR_INVALID_HANDLE;
  if (!Allows(key, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  Value value{valueName ? valueName : "", type, std::string(reinterpret_cast<const char*>(data), data ? dataSize : 0)};
  if (type == REG_DWORD) {
    if (dataSize != 4) return ERROR_INVALID_PARAMETER;
  } else if (type == REG_SZ) {
    if (value.data.ends_with('\0')) value.data.pop_back();
  } else {
    return ERROR_NOT_SUPPORTED;
  }
  if (!WithValue({}, *path, value)) return ERROR_INVALID_PARAMETER;
  return Update([&](std::string_view text) { return WithValue(text, *path, value); });
}

LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName) {
  using namespace win32::registry;
  const auto path = PathOf(key);
  if (!path) return ERROR_INVALID_HANDLE;
  if (!Allows(key, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  bool found = false;
  const LONG written = Update([&](std::string_view text) {
    auto edited = WithoutValue(text, *path, valueName ? valueName : "");
    found = edited.has_value();
    return edited;
  });
  if (written != ERROR_SUCCESS) return written;
  return found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG WINAPI RegCloseKey(HKEY key) {
  using namespace win32::registry;
  if (RootName(key)) return ERROR_SUCCESS;
  if (!win32::LookupHandleAs<Key>(reinterpret_cast<HANDLE>(key))) return ERROR_INVALID_HANDLE;
  win32::RemoveHandle(reinterpret_cast<HANDLE>(key));
  return ERROR_SUCCESS;
}

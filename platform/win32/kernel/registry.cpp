// Registry reads over the registry file. Keys are only opened and read: nothing
// is created, written, enumerated or watched. The file is read afresh by each call.
#include <cstring>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/name_compare.h"
#include "platform/win32/kernel/object.h"
#include "platform/win32/kernel/registry_file.h"
#include "platform/win32/kernel/small_file.h"

namespace win32::registry {
namespace {

struct Key final : KernelObject {
  explicit Key(std::string path) : path(std::move(path)) {}
  const std::string path;
};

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

LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  using namespace win32::registry;
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const auto base = PathOf(key);
  if (!base) return ERROR_INVALID_HANDLE;
  std::string path = Child(*base, subKey ? subKey : "");
  if (!ReadKey(path)) return ERROR_FILE_NOT_FOUND;
  *result = reinterpret_cast<HKEY>(win32::InsertHandle(std::make_shared<Key>(std::move(path))));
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

LONG WINAPI RegCloseKey(HKEY key) {
  using namespace win32::registry;
  if (RootName(key)) return ERROR_SUCCESS;
  if (!win32::LookupHandleAs<Key>(reinterpret_cast<HANDLE>(key))) return ERROR_INVALID_HANDLE;
  win32::RemoveHandle(reinterpret_cast<HANDLE>(key));
  return ERROR_SUCCESS;
}

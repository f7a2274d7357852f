// Modules: the built-in ones, the executable itself (found by its path, so that the
// exported ScenarioProc resolves) and any other shared object, opened with dlopen.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <optional>

#include "platform/win32/kernel/builtin_modules.h"
#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/path.h"

namespace win32 {
namespace {

struct SharedObject {
  std::string hostPath;
  int references = 0;
};

// With ModuleLock held: shared objects by their dlopen handle, which is also their HMODULE.
std::map<HMODULE, SharedObject>& SharedObjects() {
  static auto* objects = new std::map<HMODULE, SharedObject>;
  return *objects;
}

HMODULE ExecutableModule() {
  static const HMODULE self = static_cast<HMODULE>(dlopen(nullptr, RTLD_NOW));
  return self;
}

std::string ExecutableHostPath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) return buffer.substr(0, static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

bool IsExecutable(const std::string& hostPath) {
  struct stat file {}, self {};
  return stat(hostPath.c_str(), &file) == 0 && stat("/proc/self/exe", &self) == 0 && file.st_dev == self.st_dev &&
         file.st_ino == self.st_ino;
}

// With ModuleLock held: the loaded shared object at a host path.
HMODULE FindShared(const std::string& hostPath) {
  for (const auto& [handle, object] : SharedObjects())
    if (object.hostPath == hostPath) return handle;
  return nullptr;
}

HMODULE LoadShared(const std::string& hostPath) {
  void* opened = dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!opened) return Fail(ERROR_BAD_EXE_FORMAT, HMODULE{});
  SharedObject& object = SharedObjects()[static_cast<HMODULE>(opened)];
  object.hostPath = hostPath;
  ++object.references;
  return static_cast<HMODULE>(opened);
}

// The module's path as the engine sees it, or nullopt for an unknown handle.
std::optional<std::string> FileNameOf(HMODULE module) {
  if (!module || module == ExecutableModule()) return EnginePathOf(ExecutableHostPath());
  std::lock_guard guard(ModuleLock());
  if (const BuiltinModule* builtin = BuiltinOf(module)) return builtin->name;
  const auto it = SharedObjects().find(module);
  if (it == SharedObjects().end()) return std::nullopt;
  return EnginePathOf(it->second.hostPath);
}

}  // namespace
}  // namespace win32

HMODULE WINAPI LoadLibraryA(LPCSTR name) {
  using namespace win32;
  if (!name || !*name) return Fail(ERROR_INVALID_PARAMETER, HMODULE{});
  std::lock_guard guard(ModuleLock());
  if (BuiltinModule* builtin = FindBuiltin(name)) {
    if (IsMissing(*builtin)) return Fail(ERROR_MOD_NOT_FOUND, HMODULE{});
    ++builtin->references;
    return reinterpret_cast<HMODULE>(builtin);
  }
  const HostPath path = ResolvePath(name);
  if (path.error != ERROR_SUCCESS) return Fail(ERROR_MOD_NOT_FOUND, HMODULE{});
  if (IsExecutable(path.path)) return ExecutableModule();
  return LoadShared(path.path);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
  using namespace win32;
  // Exports by ordinal (a name below 0x10000) are not offered.
  if (reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF) return Fail(ERROR_PROC_NOT_FOUND, FARPROC{});
  std::lock_guard guard(ModuleLock());
  if (const BuiltinModule* builtin = BuiltinOf(module)) {
    if (builtin->references == 0) return Fail(ERROR_MOD_NOT_FOUND, FARPROC{});
    const FARPROC address = FindExport(*builtin, name);
    return address ? address : Fail(ERROR_PROC_NOT_FOUND, FARPROC{});
  }
  if (module != ExecutableModule() && !SharedObjects().contains(module)) return Fail(ERROR_MOD_NOT_FOUND, FARPROC{});
  void* address = dlsym(module, name);
  return address ? reinterpret_cast<FARPROC>(address) : Fail(ERROR_PROC_NOT_FOUND, FARPROC{});
}

BOOL WINAPI FreeLibrary(HMODULE module) {
  using namespace win32;
  if (module == ExecutableModule()) return TRUE;  // the executable stays
  std::lock_guard guard(ModuleLock());
  if (BuiltinModule* builtin = BuiltinOf(module)) {
    if (builtin->references == 0) return Fail(ERROR_MOD_NOT_FOUND, FALSE);
    --builtin->references;
    return TRUE;
  }
  const auto it = SharedObjects().find(module);
  if (it == SharedObjects().end()) return Fail(ERROR_MOD_NOT_FOUND, FALSE);
  dlclose(module);
  if (--it->second.references == 0) SharedObjects().erase(it);
  return TRUE;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
  using namespace win32;
  if (!name) return ExecutableModule();
  std::lock_guard guard(ModuleLock());
  if (BuiltinModule* builtin = FindBuiltin(name)) {
    if (builtin->references == 0 || IsMissing(*builtin)) return Fail(ERROR_MOD_NOT_FOUND, HMODULE{});
    return reinterpret_cast<HMODULE>(builtin);
  }
  const HostPath path = ResolvePath(name);
  if (path.error != ERROR_SUCCESS) return Fail(ERROR_MOD_NOT_FOUND, HMODULE{});
  if (IsExecutable(path.path)) return ExecutableModule();
  const HMODULE shared = FindShared(path.path);
  return shared ? shared : Fail(ERROR_MOD_NOT_FOUND, HMODULE{});
}

// A name that does not fit is cut to size - 1 characters and terminated; the answer is
// then `size` with ERROR_INSUFFICIENT_BUFFER. Built-in modules answer their own name.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  using namespace win32;
  const auto name = FileNameOf(module);
  if (!name) return Fail(ERROR_MOD_NOT_FOUND, DWORD{0});
  if (size == 0 || !buffer) return Fail(ERROR_INSUFFICIENT_BUFFER, DWORD{0});
  if (name->size() >= size) {
    std::memcpy(buffer, name->data(), size - 1);
    buffer[size - 1] = '\0';
    return Fail(ERROR_INSUFFICIENT_BUFFER, size);
  }
  std::memcpy(buffer, name->c_str(), name->size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(name->size());
}

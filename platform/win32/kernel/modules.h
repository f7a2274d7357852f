// Modules built into the program ("KERNEL32.DLL" and the device components, which
// register themselves): LoadLibraryA finds them by name and GetProcAddress by export.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <span>

namespace win32 {

struct ModuleExport {
  const char* name;
  FARPROC address;
};

// Any function as an export (through the generic function type, which any may be cast to).
template <class Function>
FARPROC ExportOf(Function* function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

// Makes `name` a built-in module with these exports (both copied). Names compare without
// regard to case, with or without ".DLL" and a directory part. Registering a name again
// replaces its exports. Must happen before the program first loads the name.
void RegisterBuiltinModule(const char* name, std::span<const ModuleExport> exports);

// A component that is a module of its own defines one of these at namespace scope,
// so it is a built-in module before the program starts.
struct BuiltinModuleRegistration {
  BuiltinModuleRegistration(const char* name, std::initializer_list<ModuleExport> exports) {
    RegisterBuiltinModule(name, std::span(exports.begin(), exports.size()));
  }
};

}  // namespace win32

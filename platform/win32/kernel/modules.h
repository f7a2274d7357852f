// Modules built into the program ("DDRAW.DLL", "DSOUND.DLL", "WMAUDSDK.DLL",
// "KERNEL32.DLL"): LoadLibraryA finds them by name and GetProcAddress by export.
#pragma once

#include <windows.h>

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

}  // namespace win32

// The table of built-in modules behind LoadLibraryA. The setting
// ORVANE_MISSING_MODULES (names separated by ',') makes built-in modules missing, so
// the program's paths without sound or without DirectDraw can be run.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/kernel/modules.h"

namespace win32 {

struct BuiltinModule {
  struct Export {
    std::string name;
    FARPROC address;
  };
  std::string name;
  std::vector<Export> exports;
  int references = 0;  // LoadLibraryA minus FreeLibrary calls
};

// Guards every module table and reference count.
std::mutex& ModuleLock();

// With ModuleLock held: the built-in module a name stands for, or null.
BuiltinModule* FindBuiltin(std::string_view name);
// With ModuleLock held: the built-in module behind a handle, or null.
BuiltinModule* BuiltinOf(HMODULE module);
bool IsMissing(const BuiltinModule& module);
FARPROC FindExport(const BuiltinModule& module, std::string_view name);

// The file name part of a module name: after the last "\" or "/".
std::string_view FileNamePart(std::string_view name);

}  // namespace win32

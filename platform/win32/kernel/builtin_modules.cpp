/*
 * Keeps the table of built-in modules and answers lookups in it by name, by handle and by export.
 * Names are compared by their file name part without ".dll", ignoring case, both in lookups and in
 * the setting that marks modules missing. Registration takes ModuleLock itself while the lookups
 * leave that to the caller, so code holding the lock must not register a module.
 */
#include "platform/win32/kernel/builtin_modules.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/win32/kernel/name_compare.h"
#include "platform/win32/kernel/profile_text.h"

namespace win32 {
namespace {

// Modules never move or go away, so their addresses serve as handles. The other
// built-in modules add themselves (BuiltinModuleRegistration) while the program starts.
std::deque<BuiltinModule>& Table() {
  // Built on first use and never destroyed, so registrations run by static initialisers find it
  // ready in whatever order they come. A deque's push_back leaves existing elements in place.
  static auto* table = new std::deque<BuiltinModule>{
      BuiltinModule{"KERNEL32.DLL", {{"IsDebuggerPresent", ExportOf(&IsDebuggerPresent)}}, 1},
  };
  return *table;
}

// "dsound", "DSOUND.DLL" and "C:\WINDOWS\SYSTEM\DSOUND.DLL" are the same module.
std::string_view StemOf(std::string_view name) {
  name = FileNamePart(name);
  if (name.size() >= 4 && EqualNoCase(name.substr(name.size() - 4), ".dll")) name.remove_suffix(4);
  return name;
}

bool SameModule(std::string_view a, std::string_view b) { return EqualNoCase(StemOf(a), StemOf(b)); }

}  // namespace

std::mutex& ModuleLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::string_view FileNamePart(std::string_view name) {
  std::size_t start = 0;
  // Steps by whole characters, so a byte equal to '\' inside a longer character is not taken for a
  // separator.
  for (std::size_t i = 0; i < name.size(); i += CharLength(name, i))
    if (name[i] == '\\' || name[i] == '/') start = i + 1;
  return name.substr(start);
}

BuiltinModule* FindBuiltin(std::string_view name) {
  for (BuiltinModule& module : Table())
    if (SameModule(module.name, name)) return &module;
  return nullptr;
}

BuiltinModule* BuiltinOf(HMODULE handle) {
  for (BuiltinModule& module : Table())
    if (reinterpret_cast<HMODULE>(&module) == handle) return &module;
  return nullptr;
}

bool IsMissing(const BuiltinModule& module) {
  const char* setting = std::getenv("ORVANE_MISSING_MODULES");
  std::string_view names = setting ? setting : "";
  while (!names.empty()) {
    const std::size_t end = std::min(names.find(','), names.size());
    const std::string_view name = profile::TrimBlanks(names.substr(0, end));
    // The minimum covers the last name, which has no comma: "dsound,ddraw" drops 7 characters,
    // then 5 rather than 6.
    names.remove_prefix(std::min(end + 1, names.size()));
    if (!name.empty() && SameModule(module.name, name)) return true;
  }
  return false;
}

FARPROC FindExport(const BuiltinModule& module, std::string_view name) {
  for (const BuiltinModule::Export& entry : module.exports)
    if (entry.name == name) return entry.address;  // export names are case-sensitive
  return nullptr;
}

void RegisterBuiltinModule(const char* name, std::span<const ModuleExport> exports) {
  std::vector<BuiltinModule::Export> copied;
  for (const ModuleExport& entry : exports) copied.push_back({entry.name, entry.address});
  std::lock_guard guard(ModuleLock());
  // A repeated name replaces the whole export list but keeps the entry, so its handle and
  // reference count stay valid.
  if (BuiltinModule* module = FindBuiltin(name)) {
    module->exports = std::move(copied);
    return;
  }
  Table().push_back(BuiltinModule{name, std::move(copied), 0});
}

}  // namespace win32

/*
 * Loads and frees one library at a time, keeping its module handle.
 */
#include "engine/devices/library_holder.h"

namespace VRN {

CLibraryHolder::~CLibraryHolder() {
  if (owns_) Free();
}

HMODULE CLibraryHolder::Load(LPCSTR name) {
  Free();
  module_ = LoadLibraryA(name);
  owns_ = 1;
  return module_;
}

void CLibraryHolder::Free() {
  if (module_) FreeLibrary(module_);
  // Cleared so that a second Free, or the destructor after it, does nothing.
  module_ = nullptr;
}

}  // namespace VRN

#pragma once

#include <windows.h>

namespace VRN {

// Holds a loaded library; frees it on replacement and, when owned, on destruction.
class CLibraryHolder {
 public:
  CLibraryHolder() = default;
  explicit CLibraryHolder(LPCSTR name) { Load(name); }
  CLibraryHolder(const CLibraryHolder&) = delete;
  CLibraryHolder& operator=(const CLibraryHolder&) = delete;
  ~CLibraryHolder();

  // Frees a held library, then loads `name`; null when it cannot be loaded.
  HMODULE Load(LPCSTR name);
  void Free();
  HMODULE Get() const { return module_; }

 private:
  BOOL owns_ = 1;
  HMODULE module_ = nullptr;
};

}  // namespace VRN

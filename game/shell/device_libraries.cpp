// The three device libraries stay mapped for the whole run. The device wrappers
// load and resolve them by themselves; a library that cannot be loaded leaves its
// holder empty, unreported.
#include <windows.h>

namespace {

class CLibraryHolder {
 public:
  explicit CLibraryHolder(LPCSTR name) : module_(LoadLibraryA(name)) {}
  ~CLibraryHolder() {
    if (owns_ && module_) FreeLibrary(module_);
  }
  CLibraryHolder(const CLibraryHolder&) = delete;
  CLibraryHolder& operator=(const CLibraryHolder&) = delete;

 private:
  BOOL owns_ = 1;
  HMODULE module_;
};

// Loaded in this order before WinMain, released in the reverse order at exit.
CLibraryHolder directDraw("DDRAW.DLL");
CLibraryHolder directSound("DSOUND.DLL");
CLibraryHolder audioReader("WMAUDSDK.DLL");

}  // namespace

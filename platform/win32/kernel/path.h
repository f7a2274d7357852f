// Engine paths ("C:\DATA\Pic.psd", "SYSTEM\TEXT.PSD", "Q:\DATA.ARC") on the host.
//
// "\" and "/" both separate components; "." and ".." are resolved by name before the
// disk is asked, as the system does. A path with a drive letter starts at that drive's
// root (C: is "/", other letters come from the drive table; there is no per-drive
// current directory); a path that starts with a separator starts at "/"; any other
// path starts at the process's current directory. Each component is looked up as
// written, then without regard to ASCII case by a scan of its directory. Paths have no
// length limit here.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

struct HostPath {
  // Components that exist are spelt as on disk; a missing last component stays as written.
  std::string path;
  // ERROR_SUCCESS; ERROR_FILE_NOT_FOUND when only the last component is missing (the path
  // then names where it would be created); ERROR_PATH_NOT_FOUND when a directory on the way
  // is missing; ERROR_NOT_READY when a removable drive's root is missing.
  DWORD error = ERROR_SUCCESS;
};

HostPath ResolvePath(std::string_view enginePath);

// An absolute host path as the engine sees it: on drive C:, with "\" separators and no
// trailing "\" except at the root.
std::string EnginePathOf(std::string_view hostPath);

// The process's current directory on the host (any length); empty when it cannot be read.
std::string CurrentHostDirectory();

}  // namespace win32

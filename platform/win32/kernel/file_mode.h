// The system's read-only attribute on the host: a file nobody may write to,
// whatever this process's own rights (a superuser may write to any file).
#pragma once

#include <sys/stat.h>

namespace win32 {

inline bool IsReadOnlyMode(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

}  // namespace win32

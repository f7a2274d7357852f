// Stock brushes and the system-colour brushes (COLOR_ + 1) as colours.
#pragma once

#include <windows.h>

#include <optional>

namespace win32 {

// The colour a brush paints with; nullopt for the hollow brush and unknown handles.
std::optional<COLORREF> BrushColor(HBRUSH brush);

}  // namespace win32

// Z-order walks: top-level windows from the top, and the children of a window.
#include <algorithm>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

namespace {

// Stands for the desktop, the parent of every top-level window.
const HWND kDesktop = reinterpret_cast<HWND>(0x10010);

// Returns the live list, not a copy, so the caller must hold UserLock while using it. Null means
// the parent's record is gone.
const std::vector<HWND>* SiblingsOf(const Window& window) {
  if (window.IsTopLevel()) return &TheDesktop().topLevel;
  Window* parent = Find(window.parent);
  return parent ? &parent->children : nullptr;
}

}  // namespace

HWND WINAPI GetDesktopWindow() { return kDesktop; }

HWND WINAPI GetTopWindow(HWND parent) {
  std::lock_guard guard(UserLock());
  // Null and the desktop handle both mean the top-level list, and are dealt with before the lookup
  // in the window records.
  if (!parent || parent == kDesktop) {
    const auto& topLevel = TheDesktop().topLevel;
    return topLevel.empty() ? nullptr : topLevel.front();
  }
  Window* found = Find(parent);
  if (!found) return Fail(ERROR_INVALID_WINDOW_HANDLE, HWND{});
  return found->children.empty() ? nullptr : found->children.front();
}

HWND WINAPI GetWindow(HWND window, UINT relation) {
  std::lock_guard guard(UserLock());
  Window* found = Find(window);
  if (!found) return Fail(ERROR_INVALID_WINDOW_HANDLE, HWND{});
  if (relation == GW_CHILD) return found->children.empty() ? nullptr : found->children.front();
  // CreateWindowExA discards the owner of a top-level window, so there is none to report.
  if (relation == GW_OWNER) return nullptr;
  const std::vector<HWND>* siblings = SiblingsOf(*found);
  if (!siblings || siblings->empty()) return nullptr;
  const auto at = std::find(siblings->begin(), siblings->end(), window);
  switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    // Next means further down the Z-order: in A, B, C, the next after B is C and the previous is
    // A. The end is tested first, because stepping beyond it would be invalid; the outermost
    // windows answer null.
    case GW_HWNDNEXT: return at == siblings->end() || at + 1 == siblings->end() ? nullptr : *(at + 1);
    case GW_HWNDPREV: return at == siblings->begin() || at == siblings->end() ? nullptr : *(at - 1);
  }
  return Fail(ERROR_INVALID_PARAMETER, HWND{});
}

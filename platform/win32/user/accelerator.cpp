// Accelerator tables: a key press with exactly the listed modifiers becomes
// WM_COMMAND (high word 1) for the window.
#include <map>
#include <mutex>
#include <vector>

#include "platform/win32/kernel/errors.h"

namespace {

struct AcceleratorTables {
  std::mutex lock;
  std::map<HACCEL, std::vector<ACCEL>> tables;
  UINT_PTR next = 0x30000;
};

AcceleratorTables& Tables() {
  static auto* tables = new AcceleratorTables;
  return *tables;
}

bool IsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool Matches(const ACCEL& entry, const MSG& message) {
  if (entry.fVirt & FVIRTKEY) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    return message.wParam == entry.key && IsDown(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) &&
           IsDown(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) && IsDown(VK_MENU) == ((entry.fVirt & FALT) != 0);
  }
  if (message.message != WM_CHAR && message.message != WM_SYSCHAR) return false;
  return message.wParam == entry.key && IsDown(VK_MENU) == ((entry.fVirt & FALT) != 0);
}

}  // namespace

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count <= 0) return win32::Fail(ERROR_INVALID_PARAMETER, HACCEL{});
  AcceleratorTables& all = Tables();
  std::lock_guard guard(all.lock);
  const auto handle = reinterpret_cast<HACCEL>(all.next);
  all.next += 4;
  all.tables[handle].assign(entries, entries + count);
  return handle;
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL table) {
  AcceleratorTables& all = Tables();
  std::lock_guard guard(all.lock);
  return all.tables.erase(table) ? TRUE : FALSE;
}

int WINAPI TranslateAcceleratorA(HWND window, HACCEL table, LPMSG message) {
  if (!window || !message) return 0;
  WORD command = 0;
  {
    AcceleratorTables& all = Tables();
    std::lock_guard guard(all.lock);
    auto it = all.tables.find(table);
    if (it == all.tables.end()) return win32::Fail(ERROR_INVALID_ACCEL_HANDLE, 0);
    bool found = false;
    for (const ACCEL& entry : it->second) {
      if (!Matches(entry, *message)) continue;
      command = entry.cmd;
      found = true;
      break;
    }
    if (!found) return 0;
  }
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  return 1;
}

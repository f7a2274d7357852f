// Accelerator tables: a key press with exactly the listed modifiers becomes
// WM_COMMAND (high word 1) for the window.
#include <vector>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/handle_table.h"

namespace {

using AcceleratorTables = win32::HandleTable<HACCEL, std::vector<ACCEL>>;

// Never deleted, so that a table can still be used or destroyed while the process exits.
AcceleratorTables& Tables() {
  static auto* tables = new AcceleratorTables(0x30000);
  return *tables;
}

bool IsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// A virtual-key entry needs a key-down message and the exact state of Shift, Control and Alt, so
// Ctrl+S does not fire on Ctrl+Shift+S. A character entry compares Alt alone, as Shift and Control
// have already shaped the character.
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
  // The entries are copied, so the caller may free its array afterwards.
  return Tables().Insert(std::vector<ACCEL>(entries, entries + count));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL table) { return Tables().Remove(table) ? TRUE : FALSE; }

int WINAPI TranslateAcceleratorA(HWND window, HACCEL table, LPMSG message) {
  if (!window || !message) return 0;
  // The command of the first matching entry; -1 for none, -2 for no such table.
  const int command = Tables().With(table, [&](const std::vector<ACCEL>* entries) {
    if (!entries) return -2;
    // Earlier entries win when several match. A command is an unsigned 16-bit value, so it cannot
    // collide with the negative markers.
    for (const ACCEL& entry : *entries)
      if (Matches(entry, *message)) return static_cast<int>(entry.cmd);
    return -1;
  });
  if (command == -2) return win32::Fail(ERROR_INVALID_ACCEL_HANDLE, 0);
  if (command < 0) return 0;
  // Sent after the lookup has ended, so the handler does not run inside the loop over the entries.
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  // A nonzero answer tells the message loop that the key is used up and must not be translated or
  // dispatched again.
  return 1;
}

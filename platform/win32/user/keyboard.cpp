// Keyboard translation: a key press that stands for a character is followed by
// WM_CHAR (WM_SYSCHAR with Alt), as the US keyboard layout types it.
#include <cctype>

#include "platform/win32/user/window_system.h"

namespace {

bool IsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The character a key types, or 0.
int CharacterOf(int key) {
  const bool shift = IsDown(VK_SHIFT);
  if (key >= 'A' && key <= 'Z') {
    if (IsDown(VK_CONTROL)) return key - 'A' + 1;
    return shift ? key : std::tolower(key);
  }
  if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : key;
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return '0' + (key - VK_NUMPAD0);
  switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_TAB: return '\t';
    case VK_BACK: return 0x08;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
  }
  return 0;
}

}  // namespace

BOOL WINAPI TranslateMessage(const MSG* message) {
  if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  const int character = CharacterOf(static_cast<int>(message->wParam));
  if (!character) return FALSE;
  const UINT charMessage = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  win32::user::PostTranslated(message->hwnd, charMessage, static_cast<WPARAM>(character), message->lParam);
  return TRUE;
}

#include "platform/backend/backend.h"

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // A null caption is the system's "Error".
  return backend::Current().ShowMessageBox({owner, text ? text : "", caption ? caption : "Error", type});
}

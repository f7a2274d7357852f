// The input method: the program only turns it off for its windows, and the layer
// never composes text, so there is no context to hand out.
#include <windows.h>

HIMC WINAPI ImmAssociateContext(HWND, HIMC) { return nullptr; }

// The input-method subset: the program only switches the input method off.
#pragma once

#include "win32/types.h"

DECLARE_HANDLE(HIMC);

HIMC WINAPI ImmAssociateContext(HWND window, HIMC context);

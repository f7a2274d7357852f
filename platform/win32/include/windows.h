// The Win32 subset the engine and the game are written against.
#pragma once

#include "win32/types.h"
#include "win32/kernel.h"
#include "win32/user.h"
#include "win32/gdi.h"
#include "win32/gdi_window.h"
#include "win32/shell.h"
#include "win32/imm.h"
#include "win32/unknwn.h"
#include "win32/mmsystem.h"
#include "win32/ddraw.h"
#include "win32/dsound.h"
#include "win32/wmaudsdk.h"
#include "win32/display.h"

// Display settings without DirectDraw: the screen's mode through a display-mode
// record, and the screen device's capabilities.
#pragma once

#include "win32/gdi.h"

#define CCHDEVICENAME 32
#define CCHFORMNAME 32

#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFREQUENCY 0x00400000L

#define CDS_FULLSCREEN 0x00000004
#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)

struct DEVMODEA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  BYTE dmPrinterOrDisplay[16];
  SHORT dmColor;
  SHORT dmDuplex;
  SHORT dmYResolution;
  SHORT dmTTOption;
  SHORT dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
};
static_assert(sizeof(DEVMODEA) == 148);
using LPDEVMODEA = DEVMODEA*;

// Null: back to the mode of the desktop's own settings. Fields not marked in
// dmFields keep their current values.
LONG WINAPI ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD flags);

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define VREFRESH 116
// The screen's answers, whatever the device context.
int WINAPI GetDeviceCaps(HDC dc, int index);

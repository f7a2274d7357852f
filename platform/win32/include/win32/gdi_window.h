// The window side of GDI: window and paint DCs, blits from memory DCs to
// windows, and the stock objects.
#pragma once

#include "win32/gdi.h"
#include "win32/user.h"

#define SRCCOPY 0x00CC0020u

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
HWND WINAPI WindowFromDC(HDC dc);
// Adds a region (null: the whole client area) to the window's update area.
BOOL WINAPI InvalidateRgn(HWND window, HRGN region, BOOL erase);

// Copies pixels from a memory DC (its DIB section) to a window DC or another memory DC.
BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   DWORD rop);
// As BitBlt, scaling the source rectangle to the destination one (nearest pixel).
BOOL WINAPI StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, DWORD rop);

HGDIOBJ WINAPI GetStockObject(int index);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// The GDI subset: memory DCs, DIB sections and their colour tables, fonts and text, regions.
#pragma once

#include "win32/types.h"

// Each DECLARE_HANDLE makes a pointer type of its own, so a HFONT passed for a HRGN does not
// compile. All of them convert silently to HGDIOBJ, which is void*, but what SelectObject answers
// needs a cast back.
DECLARE_HANDLE(HDC);
using HGDIOBJ = void*;
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HFONT);

// ---- Bitmaps ----------------------------------------------------------------------
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

#pragma pack(push, 2)
// Packing to 2 puts bfSize at offset 2 right after bfType, as in the file. Default alignment would
// insert two bytes there and make the record 16 bytes long.
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  // Positive: the rows are stored bottom-up; negative: top-down. Each row is padded to 4 bytes, so
  // 5 pixels at 24 bits take 16 bytes, not 15.
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // Zero means the full table for the bit depth, 256 entries at 8 bits, so a reader must not take
  // it for an empty table.
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

// Blue comes first here, while a COLORREF keeps red in its lowest byte; copying one over the other
// as 32 bits swaps red and blue.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Only the first entry of a table of variable length. An 8-bit bitmap with 256 colours needs 40
  // + 256 * 4 = 1064 bytes, so sizeof(BITMAPINFO) is too small to allocate by.
  RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

// RGB(1, 2, 3) is 0x00030201. Each part is first cut to a byte, so 256 becomes 0 and cannot spill
// into its neighbour.
#define RGB(r, g, b) \
  (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                         (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(static_cast<WORD>(rgb) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

// ---- Device contexts and objects ----------------------------------------------------
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(-1)))

HDC WINAPI CreateCompatibleDC(HDC reference);
BOOL WINAPI DeleteDC(HDC dc);
// Answers the object that was selected before. Callers keep it and select it back before they
// delete their own object or the DC.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);

// With no section given, the pixel memory handed out through bits belongs to the bitmap and goes
// away with DeleteObject.
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset);
UINT WINAPI SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);
UINT WINAPI GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);

// ---- Fonts and text --------------------------------------------------------------------
#define LF_FACESIZE 32

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTA) == 60);
using LPLOGFONTA = LOGFONTA*;

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700

#define ANSI_CHARSET 0
#define SHIFTJIS_CHARSET 128

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2

#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4

#define TRANSPARENT 1
#define OPAQUE 2

#define CLR_INVALID 0xFFFFFFFFu
// A colour that is the index n of the colour table of the DIB section drawn into.
#define DIBINDEX(n) (static_cast<COLORREF>(0x10FF0000u | static_cast<WORD>(n)))

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
// For a font: the LOGFONTA as realised — lfHeight the cell height and lfWidth the average
// character width actually used, the other fields as given.
int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
int WINAPI SetBkMode(HDC dc, int mode);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
// Draws CP932 text into the DIB section of a memory DC (8- or 24-bit), the top-left corner
// of the first character cell at (x, y).
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length);

// ---- Regions --------------------------------------------------------------------------
#define ERROR 0
// An empty result is still a success: the region calls that answer a kind give 0 only for an
// error, so test against RGN_ERROR and not for "has area".
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

#define RDH_RECTANGLES 1

struct RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == 32);

// Buffer is the start of rdh.nCount RECT records. Three rectangles take 32 + 3 * 16 = 80 bytes in
// all.
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};
using LPRGNDATA = RGNDATA*;

struct XFORM {
  float eM11;
  float eM12;
  float eM21;
  float eM22;
  float eDx;
  float eDy;
};

// The right and bottom edges lie outside: a region of (0, 0, 10, 10) holds the point (9, 9) but
// not (10, 10).
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// The destination must be an existing region, whose old shape is replaced; it may also be one of
// the sources. RGN_COPY uses source1 alone.
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int WINAPI OffsetRgn(HRGN region, int x, int y);
// Called with null data it answers the bytes needed, so callers ask once for the size, allocate,
// and ask again.
DWORD WINAPI GetRegionData(HRGN region, DWORD size, LPRGNDATA data);
HRGN WINAPI ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
int WINAPI GetRgnBox(HRGN region, LPRECT rect);
BOOL WINAPI EqualRgn(HRGN region1, HRGN region2);

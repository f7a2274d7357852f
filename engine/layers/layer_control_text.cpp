#include "engine/layers/layer_control_text.h"

#include <algorithm>
#include <cstring>

#include "engine/files/cp932.h"

namespace VRN {
namespace {

constexpr char kLineFeed = 10;
constexpr char kFormFeed = 12;
constexpr char kEscape = 27;
constexpr long long kLongestWait = INFINITE - 1;  // INFINITE itself would never end

LOGFONTA DefaultLogFont() {
  LOGFONTA font{};
  font.lfHeight = 16;
  font.lfWidth = 8;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfPitchAndFamily = FIXED_PITCH;
  std::strcpy(font.lfFaceName, "ＭＳ ゴシック");
  return font;
}

// Single-byte characters with a glyph: ASCII and the half-width katakana.
bool IsPrintable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

// The decimal number at text, ending at its first non-digit.
DWORD ReadMilliseconds(LPCSTR text) {
  long long ms = 0;
  for (; *text >= '0' && *text <= '9'; ++text) ms = std::min(ms * 10 + (*text - '0'), kLongestWait);
  return static_cast<DWORD>(ms);
}

}  // namespace

CLayerControlText::CLayerControlText() { ResetText(); }

CLayerControlText::~CLayerControlText() {
  glyphSurface.Destroy();
  DeleteFont();
}

void CLayerControlText::DeleteFont() {
  if (font && ownsFont) DeleteObject(font);
  font = nullptr;
  ownsFont = 1;
}

int CLayerControlText::SetFont(const LOGFONTA& description) {
  const LOGFONTA asked = description;  // may be logFont itself
  // The surface's DC goes first: a font that a DC holds cannot be deleted.
  glyphSurface.Destroy();
  DeleteFont();
  logFont = asked;
  font = CreateFontIndirectA(&logFont);
  if (!font || GetObjectA(font, sizeof logFont, &logFont) != static_cast<int>(sizeof logFont)) return 0;
  cellWidth = logFont.lfWidth;
  lineHeight = logFont.lfHeight;

  // Glyph pixels are 255 and background pixels 0: on an 8-bit surface as indexes,
  // on a 24-bit one as white on black, with anti-aliased edges between.
  const bool antialiased = (logFont.lfQuality & ANTIALIASED_QUALITY) != 0;
  if (!glyphSurface.Create(2 * logFont.lfWidth, logFont.lfHeight, antialiased ? 24 : 8)) return 0;
  const HDC dc = glyphSurface.GetDC();
  SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, antialiased ? RGB(0, 0, 0) : DIBINDEX(0));
  SetTextColor(dc, antialiased ? RGB(255, 255, 255) : DIBINDEX(255));
  return 1;
}

int CLayerControlText::SetOrigin(int x, int y) {
  originX = x;
  originY = y;
  return 1;
}

int CLayerControlText::SetCellSize(int width, int height) {
  // A cell without size would leave no column or line to count with.
  cellWidth = width > 0 ? width : logFont.lfWidth;
  lineHeight = height > 0 ? height : logFont.lfHeight;
  return 1;
}

int CLayerControlText::ClearText(int mark, int flush) {
  column = 0;
  line = 0;
  for (int i = 0; i < partLayerCount; ++i) {
    CDIBitmap* ink = partLayers[i].GetMask();
    ink->Fill(0, 0, ink->GetWidth(), ink->GetHeight(), 0);
  }
  return Recompose(nullptr, mark, flush);
}

int CLayerControlText::LoadPSD(const void* psd, std::size_t size, INT_PTR first, int count) {
  Clear();
  ChangeFlags(0, kComposes);
  const int loaded = CLayerControlCompositor::LoadPSD(psd, size, first, count);
  if (loaded) ClearText(0, 1);
  ChangeFlags(kComposes, 0);
  if (!loaded) {
    Clear();
    return 0;
  }
  Recompose(nullptr, 0, 1);
  return 1;
}

void CLayerControlText::ResetText() {
  charDelay = 0;
  originX = 0;
  originY = 0;
  cellWidth = 0;
  lineHeight = 0;
  column = 0;
  line = 0;
  SetFont(DefaultLogFont());
}

void CLayerControlText::Clear() {
  glyphSurface.Destroy();
  DeleteFont();
  CLayerControlCompositor::Clear();
  ResetText();
}

LPCSTR CLayerControlText::DrawText(LPCSTR text, int mark, int flush) {
  bool fast = IsSkipRequested() || charDelay == 0;
  const DWORD start = GetTickCount();
  long long drawn = 0;
  LPCSTR p = text;
  while (*p) {
    const auto c = static_cast<unsigned char>(*p);
    if (*p == kLineFeed) {
      ++p;
      if (!NextLine()) break;
      continue;
    }
    if (*p == kFormFeed) {
      ++p;
      break;
    }
    if (*p == kEscape) {
      LPCSTR after = PassEscape(p, fast);
      if (!after) break;
      p = after;
      continue;
    }
    const int len = static_cast<int>(Cp932CharLength(p));
    if (len == 1 && !IsPrintable(c)) {  // also a lead byte that ends the text
      ++p;
      continue;
    }
    const bool pageGoesOn = DrawCharacter(p, len, mark, fast ? 0 : flush);
    p += len;
    if (!pageGoesOn) break;
    drawn += len;
    if (!fast) fast = IsSkipRequested();
    const long long elapsed = static_cast<DWORD>(GetTickCount() - start);
    const long long due = fast ? 0 : std::clamp(charDelay * drawn - elapsed, 0LL, kLongestWait);
    if (Wait(static_cast<DWORD>(due))) break;
  }
  // What was drawn without delay was not flushed character by character.
  if (fast) Flush(1, 1);
  return p;
}

bool CLayerControlText::DrawCharacter(LPCSTR character, int len, int mark, int flush) {
  const int x = cellWidth * column + (cellWidth - logFont.lfWidth) / 2 + originX;
  const int y = lineHeight * line + (lineHeight - logFont.lfHeight) / 2 + originY;
  const int w = len * cellWidth;
  const int h = lineHeight;
  TextOutA(glyphSurface.GetDC(), 0, 0, character, len);
  // One glyph serves every ink; the union of the inks' cells takes in offset inks such as shadows.
  RECT cell{};
  for (int i = 0; i < partLayerCount; ++i) {
    CLayerControl& ink = partLayers[i];
    if (glyphSurface.GetBitCount() == 24)
      ink.GetMask()->CopyChannel(&glyphSurface, x, y, 0, 0, w, h, 0);
    else
      ink.GetMask()->Copy(&glyphSurface, x, y, 0, 0, w, h);
    const POINT at = ink.GetPosition();
    const RECT inkCell{x + at.x, y + at.y, x + at.x + w, y + at.y + h};
    UnionRect(&cell, &cell, &inkCell);
  }
  Recompose(&cell, mark, flush);

  column += len;
  const int columns = cellWidth > 0 ? GetImage()->GetWidth() / cellWidth : 0;
  return column + 1 < columns || NextLine();
}

bool CLayerControlText::NextLine() {
  column = 0;
  ++line;
  const int lines = lineHeight > 0 ? GetImage()->GetHeight() / lineHeight : 0;
  if (line < lines) return true;
  line = 0;
  return false;
}

LPCSTR CLayerControlText::PassEscape(LPCSTR escape, bool fast) {
  LPCSTR p = escape + 1;
  if (*p == 'T' && !fast && Wait(ReadMilliseconds(p + 1))) return nullptr;
  while (*p && *p != kEscape) p += Cp932CharLength(p);
  return *p ? p + 1 : p;
}

}  // namespace VRN

// Scaffolding of the layer control tests: layers of one colour, masks, a root
// whose dirty region can be read, and a window with a viewport on the headless
// display.
#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/blend_tables.h"
#include "engine/layers/layer_control.h"
#include "engine/layers/layer_control_viewport.h"
#include "engine/window/placement.h"
#include "engine/window/window.h"
#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_events.h"

namespace VRN::layertest {

// A layer whose dirty region a test can read and empty.
class TestLayer : public CLayerControl {
 public:
  HRGN Dirty() const { return dirty; }
  void ClearDirty() { SetRectRgn(dirty, 0, 0, 0, 0); }
  void SetName(const char* text) { std::snprintf(name, sizeof name, "%s", text); }
};

// A surface of one colour (COLORREF order) placed at (x, y).
inline void MakeSolid(CLayerControl& layer, int width, int height, COLORREF colour, int x = 0, int y = 0) {
  ASSERT_TRUE(layer.CreateImage(width, height, 24));
  layer.GetImage()->Fill(0, 0, width, height, colour);
  layer.GetImage()->SetPlacement(x, y);
}

// An 8-bit mask of the layer's size from a function of the pixel.
inline void MakeMask(CLayerControl& layer, const std::function<BYTE(int x, int y)>& value) {
  CDIBitmap* mask = layer.GetMask();
  const CDIBitmap* picture = layer.GetImage();
  ASSERT_TRUE(mask->Create(picture->GetWidth(), picture->GetHeight(), 8));
  for (int y = 0; y < mask->GetHeight(); ++y)
    for (int x = 0; x < mask->GetWidth(); ++x) *mask->GetPixelAddress(x, y) = value(x, y);
}

// Blue, green, red of a 24-bit pixel as a COLORREF.
inline COLORREF PixelAt(const CDIBitmap& picture, int x, int y) {
  const BYTE* p = picture.GetPixelAddress(x, y);
  return RGB(p[2], p[1], p[0]);
}

inline std::vector<RECT> RectsOf(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  GetRegionData(region, size, data);
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

// The region that is exactly the union of the rectangles.
inline bool RegionIs(HRGN region, std::initializer_list<RECT> rects) {
  HRGN expected = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : rects) {
    HRGN part = CreateRectRgnIndirect(&r);
    CombineRgn(expected, expected, part, RGN_OR);
    DeleteObject(part);
  }
  const bool equal = EqualRgn(region, expected) != 0;
  DeleteObject(expected);
  return equal;
}

// A top-level window whose client area is width × height, and a viewport in it.
class StageWindow : public CWindow {
 public:
  DWORD GetStyle() override { return WS_POPUP; }
  HBRUSH GetBackgroundBrush() override { return nullptr; }
};

class Stage {
 public:
  Stage(int width, int height, bool visible) {
    FillTables();
    EXPECT_TRUE(window.Create());
    SetClientSize(window.GetHandle(), width, height);
    window.AddHandler(&viewport);
    if (visible) ShowWindow(window.GetHandle(), SW_SHOW);
    Pump();
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  std::optional<RECT> UpdateArea() const {
    RECT update;
    if (!GetUpdateRect(window.GetHandle(), &update, FALSE)) return std::nullopt;
    return update;
  }

  std::optional<backend::headless::SurfaceRecord> Shown() const {
    return backend::headless::Instance().Surface(win32::user::SurfaceOf(window.GetHandle()));
  }

  StageWindow window;
  CLayerControlViewport viewport;
};

}  // namespace VRN::layertest

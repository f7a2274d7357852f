// Icons and cursors behind HICON and HCURSOR: the system's shapes, and pictures
// taken from files (the program's own icon).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"

namespace win32::user {

struct IconObject {
  backend::CursorShape shape = backend::CursorShape::Arrow;
  bool system = false;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

HICON InsertIcon(std::unique_ptr<IconObject> icon);
// Null for an unknown handle. The object lives until DestroyIcon.
const IconObject* LookupIcon(HICON icon);

}  // namespace win32::user

/*
 * Keeps icons and cursors in one table, where a handle is the address of the object it names and
 * the table owns that object. System shapes are made on first request and remembered by resource
 * number, while InsertIcon adds objects built elsewhere. One lock covers both maps, and
 * DestroyIcon takes out inserted objects but refuses system ones.
 */
#include "platform/win32/user/icons.h"

#include <map>
#include <mutex>

#include "platform/win32/kernel/errors.h"

namespace win32::user {
namespace {

struct Icons {
  std::mutex lock;
  std::map<HICON, std::unique_ptr<IconObject>> objects;
  // The key is the resource number plus an offset, 0 for cursors and 0x10000 for icons, so cursor
  // 32514 sits at 32514 and icon 32514 at 98050.
  std::map<UINT_PTR, HICON> system;  // by resource number
};

Icons& TheIcons() {
  static auto* icons = new Icons;
  return *icons;
}

backend::CursorShape ShapeOf(UINT_PTR resource) {
  switch (resource) {
    case 32513: return backend::CursorShape::IBeam;
    case 32514: return backend::CursorShape::Wait;
    case 32515: return backend::CursorShape::Cross;
    case 32649: return backend::CursorShape::Hand;
    default: return backend::CursorShape::Arrow;
  }
}

// The system's cursor or icon for a resource number: one object each, never destroyed.
HICON SystemObject(LPCSTR name, UINT_PTR offset) {
  const auto resource = reinterpret_cast<UINT_PTR>(name);
  // A name given as a string is a pointer above 0xFFFF; numbers alone are served here.
  if (resource > 0xFFFF) return Fail(ERROR_INVALID_PARAMETER, HICON{});
  Icons& icons = TheIcons();
  std::lock_guard guard(icons.lock);
  HICON& handle = icons.system[resource + offset];
  if (!handle) {
    auto object = std::make_unique<IconObject>();
    object->shape = ShapeOf(resource);
    object->system = true;
    handle = reinterpret_cast<HICON>(object.get());
    icons.objects[handle] = std::move(object);
  }
  return handle;
}

}  // namespace

HICON InsertIcon(std::unique_ptr<IconObject> icon) {
  Icons& icons = TheIcons();
  std::lock_guard guard(icons.lock);
  // Read before the move, which leaves icon null.
  const auto handle = reinterpret_cast<HICON>(icon.get());
  icons.objects[handle] = std::move(icon);
  return handle;
}

const IconObject* LookupIcon(HICON icon) {
  Icons& icons = TheIcons();
  std::lock_guard guard(icons.lock);
  auto it = icons.objects.find(icon);
  return it == icons.objects.end() ? nullptr : it->second.get();
}

}  // namespace win32::user

using namespace win32::user;

// Only the system's cursors exist: the program has no cursor resources.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance) return win32::Fail(ERROR_FILE_NOT_FOUND, HCURSOR{});
  return SystemObject(name, 0);
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (instance) return win32::Fail(ERROR_FILE_NOT_FOUND, HICON{});
  return SystemObject(name, 0x10000);
}

BOOL WINAPI DestroyIcon(HICON icon) {
  Icons& icons = TheIcons();
  std::lock_guard guard(icons.lock);
  auto it = icons.objects.find(icon);
  // The system map keeps handing out its handles, so erasing such an object would leave later
  // loads with a dangling one.
  if (it == icons.objects.end() || it->second->system) return win32::Fail(ERROR_INVALID_CURSOR_HANDLE, FALSE);
  icons.objects.erase(it);
  return TRUE;
}

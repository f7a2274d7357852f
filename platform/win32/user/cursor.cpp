// The pointer: its shape (SetCursor, the show count) and its position.
#include <mutex>
#include <utility>

#include "platform/win32/user/icons.h"
#include "platform/win32/user/window_system.h"

using namespace win32::user;

namespace {

// The visible shape depends on both the cursor and the count, so one lock guards the two.
struct CursorState {
  std::mutex lock;
  HCURSOR cursor = nullptr;
  int showCount = 0;
};

CursorState& State() {
  static auto* state = new CursorState;
  return *state;
}

// The pointer is hidden by a negative count, a null cursor or a handle that LookupIcon does not
// find.
backend::CursorShape ShapeToShow(HCURSOR cursor, int showCount) {
  if (showCount < 0 || !cursor) return backend::CursorShape::None;
  const IconObject* object = LookupIcon(cursor);
  return object ? object->shape : backend::CursorShape::None;
}

}  // namespace

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  CursorState& state = State();
  HCURSOR previous;
  backend::CursorShape shape;
  {
    std::lock_guard guard(state.lock);
    previous = std::exchange(state.cursor, cursor);
    shape = ShapeToShow(cursor, state.showCount);
  }
  // The shape is worked out under the lock, but the backend is called after it is released.
  backend::Current().SetCursorShape(shape);
  return previous;
}

HCURSOR WINAPI GetCursor() {
  CursorState& state = State();
  std::lock_guard guard(state.lock);
  return state.cursor;
}

int WINAPI ShowCursor(BOOL show) {
  CursorState& state = State();
  int count;
  backend::CursorShape shape;
  {
    std::lock_guard guard(state.lock);
    // Hides and shows add up: two hides take the count from 0 to -2, and only the second show
    // brings it back to 0 and the pointer into view.
    count = state.showCount += show ? 1 : -1;
    shape = ShapeToShow(state.cursor, count);
  }
  backend::Current().SetCursorShape(shape);
  return count;
}

// Answers from the position kept in the desktop state, without asking the backend.
BOOL WINAPI GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  std::lock_guard guard(UserLock());
  *point = TheDesktop().pointer;
  return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
  backend::Current().WarpPointer(POINT{x, y});
  return TRUE;
}

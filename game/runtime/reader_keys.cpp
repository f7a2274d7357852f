/*
 * Turns key and wheel messages into events that the story polls with Take. The constructor fills
 * the watches from one table, Attach joins the pollers to the windows, and the destructor takes
 * the watches out again.
 */
#include "game/runtime/reader_keys.h"

#include <iterator>

namespace {

constexpr DWORD kKey = VRN::CMessageWatch::kMessage | VRN::CMessageWatch::kWParam;

// The turn is the signed high word of wParam, so its direction needs a callback instead of a
// comparison with one fixed value.
int IsWheelUp(HWND, UINT message, WPARAM wParam, LPARAM) {
  return message == WM_MOUSEWHEEL && GET_WHEEL_DELTA_WPARAM(wParam) > 0;
}

int IsWheelDown(HWND, UINT message, WPARAM wParam, LPARAM) {
  return message == WM_MOUSEWHEEL && GET_WHEEL_DELTA_WPARAM(wParam) < 0;
}

struct KeyWatch {
  DWORD mask;
  UINT message;
  WPARAM wParam;
  VRN::CMessageWatch::Callback callback;
};

// In the order of CReaderKeys::Key.
constexpr KeyWatch kWatches[] = {
    {0, 0, 0, IsWheelUp},
    {0, 0, 0, IsWheelDown},
    {kKey, WM_KEYDOWN, 'A', nullptr},
    {kKey, WM_KEYDOWN, 'H', nullptr},
    {VRN::CMessageWatch::kMessage, WM_MBUTTONUP, 0, nullptr},
    {kKey, WM_KEYDOWN, VK_F5, nullptr},
    {kKey, WM_KEYDOWN, VK_F9, nullptr},
};
// Catches a key without a row, but not rows in the wrong order.
static_assert(std::size(kWatches) == CReaderKeys::kKeyCount);

}  // namespace

CReaderKeys::CReaderKeys() {
  for (int i = 0; i < kKeyCount; ++i) {
    VRN::CMessageWatch& watch = watches_[i];
    watch.mask = kWatches[i].mask;
    watch.message = kWatches[i].message;
    watch.wParam = static_cast<DWORD>(kWatches[i].wParam);
    watch.callback = kWatches[i].callback;
    watch.event = events_[i].Create(TRUE, FALSE);
    AddWatch(&watch);
  }
  // kWheelUp and kWheelDown are 0 and 1 and index frameWheel_ directly, so they must stay first in
  // the enum.
  for (const Key key : {kWheelUp, kWheelDown}) {
    VRN::CMessageWatch& watch = frameWheel_[key];
    watch.mask = 0;
    watch.callback = kWatches[key].callback;
    watch.event = events_[key].Get();
    frame_.AddWatch(&watch);
  }
}

CReaderKeys::~CReaderKeys() {
  for (VRN::CMessageWatch& watch : watches_) RemoveWatch(&watch);
  for (VRN::CMessageWatch& watch : frameWheel_) frame_.RemoveWatch(&watch);
}

void CReaderKeys::Attach(VRN::CWindowHandler& view, VRN::CWindowHandler* frame) {
  view.AddHandler(this);
  // When the frame is the view itself, one poller already sees the wheel.
  if (frame && frame != &view) frame->AddHandler(&frame_);
}

bool CReaderKeys::Take(Key key) {
  const HANDLE event = events_[key].Get();
  // A zero timeout only tests the event. Three notches between two calls count as one, since an
  // event holds no count.
  if (WaitForSingleObject(event, 0) != WAIT_OBJECT_0) return false;
  ResetEvent(event);
  return true;
}

void CReaderKeys::Discard() {
  for (VRN::CEventHolder& event : events_) ResetEvent(event.Get());
}

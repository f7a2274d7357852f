#pragma once

#include <windows.h>

#include "engine/window/window_handler.h"

namespace VRN {

class CWindowHandlerMessagePoller;

// A compare pattern for the messages that pass a poller; the poller does not own it.
struct CMessageWatch {
  enum : DWORD { kMessage = 1, kWParam = 2, kLParam = 4 };
  using Callback = int (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  CMessageWatch* previous = nullptr;
  CMessageWatch* next = nullptr;
  CWindowHandlerMessagePoller* list = nullptr;  // the poller whose list holds it
  DWORD mask = kMessage;
  DWORD message = 0;
  DWORD wParam = 0;
  DWORD lParam = 0;
  HANDLE event = nullptr;        // manual-reset; set on every match
  Callback callback = nullptr;  // when present, decides instead of the mask
};

// A window handler that sets an event for every watched message it sees and
// passes every message on; scenarios wait on the events.
class CWindowHandlerMessagePoller : public CWindowHandler {
 public:
  explicit CWindowHandlerMessagePoller(CWindowHandler* parent = nullptr);
  ~CWindowHandlerMessagePoller() override;

  void AddWatch(CMessageWatch* watch);
  void RemoveWatch(CMessageWatch* watch);
  // Sets the event of every watch (its waiters wake up), then empties the list.
  void ReleaseWatches();

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Unlink(CMessageWatch* watch);
  static bool Matches(const CMessageWatch& watch, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  CRITICAL_SECTION lock_;
  CMessageWatch* first_ = nullptr;
  CMessageWatch* last_ = nullptr;
};

}  // namespace VRN

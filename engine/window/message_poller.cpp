/*
 * Compares each message that reaches this handler with a linked list of watches and sets the event
 * of every match. The list holds pointers to the callers' own structs, so a watch must be taken
 * out before it goes away. HandleMessage walks the list while AddWatch, RemoveWatch and
 * ReleaseWatches may run on other threads; one critical section guards them all.
 */
#include "engine/window/message_poller.h"

namespace VRN {
namespace {

class Guard {
 public:
  explicit Guard(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  ~Guard() { LeaveCriticalSection(&section_); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  CRITICAL_SECTION& section_;
};

}  // namespace

CWindowHandlerMessagePoller::CWindowHandlerMessagePoller(CWindowHandler* parent) : CWindowHandler(parent) {
  InitializeCriticalSection(&lock_);
}

CWindowHandlerMessagePoller::~CWindowHandlerMessagePoller() {
  // Out of the tree first, so that no message walks the list while it goes.
  Release();
  ReleaseWatches();
  DeleteCriticalSection(&lock_);
}

// Expects the caller to hold lock_. At either end of the list the missing neighbour's link is
// first_ or last_.
void CWindowHandlerMessagePoller::Unlink(CMessageWatch* watch) {
  CWindowHandlerMessagePoller* list = watch->list;
  if (!list) return;
  (watch->previous ? watch->previous->next : list->first_) = watch->next;
  (watch->next ? watch->next->previous : list->last_) = watch->previous;
  watch->previous = watch->next = nullptr;
  watch->list = nullptr;
}

void CWindowHandlerMessagePoller::AddWatch(CMessageWatch* watch) {
  Guard guard(lock_);
  // Adding a watch a second time moves it to the end instead of linking it twice.
  Unlink(watch);
  watch->previous = last_;
  (last_ ? last_->next : first_) = watch;
  last_ = watch;
  watch->list = this;
}

void CWindowHandlerMessagePoller::RemoveWatch(CMessageWatch* watch) {
  Guard guard(lock_);
  if (watch->list == this) Unlink(watch);
}

void CWindowHandlerMessagePoller::ReleaseWatches() {
  Guard guard(lock_);
  while (CMessageWatch* watch = first_) {
    if (watch->event) SetEvent(watch->event);
    Unlink(watch);
  }
}

bool CWindowHandlerMessagePoller::Matches(const CMessageWatch& watch, HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  // The callback's non-zero answer is a match, and the mask is not consulted.
  if (watch.callback) return watch.callback(window, message, wParam, lParam) != 0;
  DWORD equal = 0;
  if (watch.message == message) equal |= CMessageWatch::kMessage;
  if (watch.wParam == static_cast<DWORD>(wParam)) equal |= CMessageWatch::kWParam;
  if (watch.lParam == static_cast<DWORD>(lParam)) equal |= CMessageWatch::kLParam;
  // Every bit of the mask must be equal: mask 3 with message and lParam equal gives 3 & 5 = 1, no
  // match. Mask 0 matches everything.
  return (watch.mask & equal) == watch.mask;
}

LRESULT CWindowHandlerMessagePoller::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  {
    Guard guard(lock_);
    for (CMessageWatch* watch = first_; watch; watch = watch->next)
      if (Matches(*watch, hwnd_, message, wParam, lParam) && watch->event) SetEvent(watch->event);
  }
  // The lock is free again here, so a slow handler further on does not hold up AddWatch.
  return CWindowHandler::HandleMessage(message, wParam, lParam);
}

}  // namespace VRN

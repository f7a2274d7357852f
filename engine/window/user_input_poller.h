#pragma once

#include "engine/threads/thread.h"
#include "engine/window/message_poller.h"

namespace VRN {

// The stage's input poller: nineteen watches in three groups. Each wait answers
// the virtual-key code of the lowest signalled watch of its group, or 0 on time-out;
// input that arrives while nobody waits stays pending until a wait with `reset`.
class CWindowHandlerUserInputPoller : public CWindowHandlerMessagePoller {
 public:
  static constexpr int kCancelWatches = 3;
  static constexpr int kConfirmWatches = 3;
  static constexpr int kNavigationWatches = 13;

  CWindowHandlerUserInputPoller();
  ~CWindowHandlerUserInputPoller() override;

  int WaitCancel(DWORD milliseconds, int reset);
  int WaitConfirm(DWORD milliseconds, int reset);
  int WaitNavigation(DWORD milliseconds, int reset);
  // Removes the nineteen watches and sets them up again with new events.
  void ResetWatches();

 private:
  struct Group {
    CMessageWatch* watches;
    CEventHolder* events;
    const struct WatchSpec* specs;
    int count;
  };
  void SetUpWatches();
  void RemoveWatches();
  int WaitGroup(const Group& group, DWORD milliseconds, int reset);

  CMessageWatch cancelWatches_[kCancelWatches];
  CMessageWatch confirmWatches_[kConfirmWatches];
  CMessageWatch navigationWatches_[kNavigationWatches];
  CEventHolder cancelEvents_[kCancelWatches];
  CEventHolder confirmEvents_[kConfirmWatches];
  CEventHolder navigationEvents_[kNavigationWatches];
};

}  // namespace VRN

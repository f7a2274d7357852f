// The reader's keys that the stage's poller does not watch: the wheel, A (auto
// mode), H and the middle button (hide the message window), F5 and F9 (quick
// save and quick load). Like the stage's poller it watches the view's messages
// and passes every one on; a key stays pending until it is taken. The wheel
// goes to the window with the keyboard, which may be the frame: a second
// poller there watches it into the same events.
#pragma once

#include "engine/threads/thread.h"
#include "engine/window/message_poller.h"

class CReaderKeys : public VRN::CWindowHandlerMessagePoller {
 public:
  enum Key { kWheelUp, kWheelDown, kAutoMode, kHideWindow, kMiddleButton, kQuickSave, kQuickLoad, kKeyCount };

  CReaderKeys();
  ~CReaderKeys() override;

  // Joins the view's handler tree, newest (before the layers, which take the
  // pointer's messages), and the frame's for the wheel.
  void Attach(VRN::CWindowHandler& view, VRN::CWindowHandler* frame);

  // Whether the key arrived since it was last taken; it is collected.
  bool Take(Key key);
  // Pending keys are dropped.
  void Discard();

 private:
  VRN::CMessageWatch watches_[kKeyCount];
  VRN::CEventHolder events_[kKeyCount];
  VRN::CWindowHandlerMessagePoller frame_;
  VRN::CMessageWatch frameWheel_[2];
};

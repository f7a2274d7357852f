// A compositor whose part layers are the looks of one button, chosen by its
// state (hot, pressed, checked, disabled) through a table of visibility masks.
// It reacts to the mouse and the keyboard inside the exact shape of its
// picture, and a completed click sets an event that a waiting scenario collects.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>

#include "engine/layers/layer_control_compositor.h"
#include "engine/threads/thread.h"

namespace VRN {

class CLayerControlButton : public CLayerControlCompositor {
 public:
  // State bits; the state is kept in the flags from bit kStateShift on.
  enum State : int {
    kHot = 1,
    kPressed = 2,
    kChecked = 4,
    kDisabled = 8,
  };
  static constexpr int kStateShift = 24;
  static constexpr int kStateCount = 16;
  // Behaviour bits of the flags.
  enum Behaviour : int {
    kToggle = 0x10000,  // a click toggles the checked bit
    kRadio = 0x20000,   // with kToggle: a click leaves a checked button checked
  };

  CLayerControlButton();
  ~CLayerControlButton() override;

  // Loads the looks (see CLayerControlCompositor::LoadPSD) and makes the shape:
  // the transparency of a clipping base named by `first`, else the coverage of
  // the looks. 1 on success; a button that fails is left cleared and shapeless.
  int LoadPSD(const void* psd, std::size_t size, INT_PTR first, int count);

  int GetState() const { return (flags >> kStateShift) & (kStateCount - 1); }
  // Stores the state and shows the part layers of its mask.
  int SetState(int state, int recompose, int mark, int flush);
  // Setting one of these first clears the same bit of the sibling buttons of the same group.
  int SetHot(int on, int recompose, int mark, int flush);
  int SetPressed(int on, int recompose, int mark, int flush);
  int SetChecked(int on, int recompose, int mark, int flush);
  int SetDisabled(int on, int recompose, int mark, int flush);
  // Fills the masks of all sixteen states from five looks and shows the current state's.
  int SetStateMasks(DWORD normal, DWORD hot, DWORD pressed, DWORD checked, DWORD disabled, int recompose, int mark,
                    int flush);
  DWORD GetStateMask(int state) const { return stateMasks[state & (kStateCount - 1)]; }

  // The clicks completed since the last collection, waiting at most the given
  // time for one; 0 on a timeout.
  DWORD WaitClick(DWORD milliseconds);
  // Default masks, no button down, no clicks pending.
  void ResetClicks();

  HRGN GetHitRegion() const { return hitRegion; }

  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLClick(WPARAM wParam, LPARAM lParam) override;

 protected:
  // Bit i of a state's mask: part layer i is visible in that state.
  DWORD stateMasks[kStateCount];
  // The left button, Enter or Space went down on this button and has not come up.
  int buttonDown = 0;
  // Written by the window thread, collected by the waiting scenario's thread.
  std::atomic<DWORD> clickCount{0};
  CEventHolder clickEvent;
  // The button's shape in its own coordinates; null when it has none.
  HRGN hitRegion = nullptr;

 private:
  bool IsToggle() const { return (flags & kToggle) != 0; }
  bool IsRadio() const { return (flags & kRadio) != 0; }
  bool Has(int bit) const { return (GetState() & bit) != 0; }
  // Sets or clears one state bit, clearing it first in the group when it is set.
  int ChangeState(int bit, int on, bool grouped, int recompose, int mark, int flush);
  void ClearInGroup(int bit, int recompose, int mark);
  bool CreateHitRegion(const void* psd, std::size_t size, INT_PTR first);
  void DeleteHitRegion();
  void CountClick();

  // The button's origin in the client area of its window.
  POINT GetClientOrigin() const;
  // Whether a client point (x low word, y high word) lies inside the button's shape.
  bool HitTest(LPARAM point) const;
  // The release after a press of the mouse or a key: the held look and the pressed bit go.
  void EndPress(bool clearHot);
};

}  // namespace VRN

/*
 * Keeps a button's state in the top byte of its flags and turns it into visible part layers
 * through a table of sixteen masks. The setters for single bits go through ChangeState, which
 * clears a grouped bit in the sibling buttons first, and end in SetState, which stores the bits
 * and applies the mask. LoadPSD prepares the looks and then the hit region, which is built from
 * the layer's mask. Completed clicks are counted atomically and handed to a waiting thread through
 * clickEvent.
 */
#include "engine/layers/layer_control_button.h"

#include <limits>

#include "engine/graphics/region_data.h"

namespace VRN {
namespace {

// Covers the whole top byte although a state uses only its low four bits, so storing a state also
// zeroes bits 28 to 31.
constexpr int kStateBits = 0xFF << CLayerControlButton::kStateShift;

// Part layer 0 normal, 1 highlighted, 2 held or checked; disabled looks as enabled.
constexpr DWORD DefaultMask(int state) {
  // Dropping the disabled bit makes state 9 look like state 1, which gives mask 2, part layer 1.
  // Part layer 2 needs the checked bit: state 4 gives mask 4, but pressed alone, state 2, still
  // gives mask 2.
  const int look = state & 7;
  return look == 0 ? 1 : look < 4 ? 2 : 4;
}

}  // namespace

CLayerControlButton::CLayerControlButton() {
  clickEvent.Create(TRUE, FALSE);
  // Also gives stateMasks its first values, which SetState reads.
  ResetClicks();
}

CLayerControlButton::~CLayerControlButton() { DeleteHitRegion(); }

int CLayerControlButton::LoadPSD(const void* psd, std::size_t size, INT_PTR first, int count) {
  DeleteHitRegion();
  ResetClicks();
  if (CLayerControlCompositor::LoadPSD(psd, size, first, count) && CreateHitRegion(psd, size, first)) {
    Recompose(nullptr, 0, 1);
    return 1;
  }
  DeleteHitRegion();
  Clear();
  ResetClicks();
  return 0;
}

bool CLayerControlButton::CreateHitRegion(const void* psd, std::size_t size, INT_PTR first) {
  const int index = ResolveFirst(psd, size, first);
  PsdLayerInfo record;
  if (index < 0 || !PsdGetLayerInfo(psd, size, &record, index)) return false;
  if (record.clippedCount > 0) {
    // The base's transparency is the shape, not the looks drawn over it.
    mask.Fill(0, 0, mask.GetWidth(), mask.GetHeight(), 0);
    const POINT origin = mask.GetPlacement();
    // Channel -1 is the layer's transparency. Its place is relative to the mask: a layer with left
    // 120 in a mask placed at 100 starts at column 20.
    PsdDecodeChannel(psd, size, &mask, index, -1, record.left - origin.x, record.top - origin.y, false);
  }
  CRegionData shape;
  if (!shape.FromBitmap(&mask)) return false;
  hitRegion = ExtCreateRegion(nullptr, shape.GetSize(), shape.data);
  return hitRegion != nullptr;
}

void CLayerControlButton::DeleteHitRegion() {
  if (hitRegion) DeleteObject(hitRegion);
  // HitTest answers false for a null region, so a button without a shape ignores the pointer.
  hitRegion = nullptr;
}

// State changes read and write the looks of the button and its siblings: they
// run on the window thread as a whole, under the flags' operation code.
int CLayerControlButton::SetState(int state, int recompose, int mark, int flush) {
  if (IsForeignThread())
    return static_cast<int>(
        CallOnOwnerThread(kSetFlags, &CLayerControlButton::SetState, state, recompose, mark, flush));
  state &= kStateCount - 1;
  // The behaviour bits below the state survive: state 5, hot and checked, only changes the top
  // byte, to 0x05.
  SetFlags((flags & ~kStateBits) | (state << kStateShift));
  return SetChildVisibility(stateMasks[state], recompose, mark, flush);
}

int CLayerControlButton::SetHot(int on, int recompose, int mark, int flush) {
  return ChangeState(kHot, on, true, recompose, mark, flush);
}

int CLayerControlButton::SetPressed(int on, int recompose, int mark, int flush) {
  return ChangeState(kPressed, on, true, recompose, mark, flush);
}

int CLayerControlButton::SetChecked(int on, int recompose, int mark, int flush) {
  return ChangeState(kChecked, on, true, recompose, mark, flush);
}

int CLayerControlButton::SetDisabled(int on, int recompose, int mark, int flush) {
  // Not grouped, so disabling one button leaves its siblings as they are.
  return ChangeState(kDisabled, on, false, recompose, mark, flush);
}

int CLayerControlButton::ChangeState(int bit, int on, bool grouped, int recompose, int mark, int flush) {
  if (IsForeignThread())
    return static_cast<int>(
        CallOnOwnerThread(kSetFlags, &CLayerControlButton::ChangeState, bit, on, grouped, recompose, mark, flush));
  // The siblings go first, so two buttons of a group do not hold the bit together.
  if (on && grouped) ClearInGroup(bit, recompose, mark);
  return SetState(on ? GetState() | bit : GetState() & ~bit, recompose, mark, flush);
}

void CLayerControlButton::ClearInGroup(int bit, int recompose, int mark) {
  const CLayerControl* parent = GetParentLayer();
  if (!parent) return;
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    auto* sibling = dynamic_cast<CLayerControlButton*>(parent->GetChild(i));
    // Buttons left at the default group 0 count as one group; children that are not buttons fail
    // the cast and are skipped.
    if (sibling && sibling != this && sibling->group == group) {
      sibling->SetState(sibling->GetState() & ~bit, recompose, mark, 0);
      // Carried into the parent now: this button's own flush then shows both changes.
      if (mark) sibling->Flush(1, 0);
    }
  }
}

int CLayerControlButton::SetStateMasks(DWORD normal, DWORD hot, DWORD pressed, DWORD checked, DWORD disabled,
                                       int recompose, int mark, int flush) {
  if (IsForeignThread())
    return static_cast<int>(CallOnOwnerThread(kSetFlags, &CLayerControlButton::SetStateMasks, normal, hot, pressed,
                                              checked, disabled, recompose, mark, flush));
  // A toggle button shows its hot and pressed looks while checked too.
  const bool toggle = IsToggle();
  // Indexed by the hot, pressed and checked bits. Index 5 is checked and hot: a toggle button
  // shows its hot look there, another its checked look.
  const DWORD looks[8] = {normal,
                          hot,
                          pressed,
                          pressed,
                          checked,
                          toggle ? hot : checked,
                          toggle ? pressed : checked,
                          toggle ? pressed : checked};
  // The disabled bit outranks the rest, so states 8 to 15 share one mask.
  for (int state = 0; state < kStateCount; ++state) stateMasks[state] = state & kDisabled ? disabled : looks[state];
  return SetState(GetState(), recompose, mark, flush);
}

DWORD CLayerControlButton::WaitClick(DWORD milliseconds) {
  if (WaitForSingleObject(clickEvent.Get(), milliseconds) != WAIT_OBJECT_0) return 0;
  // Reading and zeroing in one atomic step keeps a click from being collected twice.
  const DWORD count = clickCount.exchange(0);
  ResetEvent(clickEvent.Get());
  return count;
}

// Restores the default masks too, so masks given to SetStateMasks are lost in LoadPSD and have to
// be set again after it.
void CLayerControlButton::ResetClicks() {
  for (int state = 0; state < kStateCount; ++state) stateMasks[state] = DefaultMask(state);
  buttonDown = 0;
  clickCount = 0;
  ResetEvent(clickEvent.Get());
}

void CLayerControlButton::CountClick() {
  DWORD count = clickCount.load();
  // The count stays at its maximum, since wrapping to 0 would read as a timeout in WaitClick. A
  // failed exchange reloads count, so the limit is tested again on the fresh value.
  while (count != std::numeric_limits<DWORD>::max() && !clickCount.compare_exchange_weak(count, count + 1)) {
  }
}

}  // namespace VRN

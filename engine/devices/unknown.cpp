/*
 * Manages the single held reference and the forwarding of the IUnknown methods for the device
 * wrappers.
 */
#include "engine/devices/unknown.h"

namespace VRN {

CUnknown::~CUnknown() { ReleaseOwned(); }

void CUnknown::ReleaseOwned() {
  if (owns_ && target_) target_->Release();
  target_ = nullptr;
}

void CUnknown::Attach(IUnknown* target, BOOL owns) {
  // Only ownership changes for the same target; releasing it first could destroy the object about
  // to be kept.
  if (target == target_) {
    owns_ = owns;
    return;
  }
  ReleaseOwned();
  target_ = target;
  owns_ = owns;
}

HRESULT CUnknown::ForwardQueryInterface(IUnknown* self, REFIID iid, void** object) {
  return Forward(self, &IUnknown::QueryInterface, iid, object);
}

ULONG CUnknown::ForwardAddRef(IUnknown* self) {
  if (!target_ || target_ == self) return 0;
  return target_->AddRef();
}

ULONG CUnknown::ForwardRelease(IUnknown* self) {
  // A wrapper holding itself would call itself without end.
  if (!target_ || target_ == self) return 0;
  const ULONG left = target_->Release();
  // Cleared so that the destructor does not release the same reference again.
  target_ = nullptr;
  return left;
}

}  // namespace VRN

#pragma once

#include <windows.h>

namespace VRN {

// Holds one interface reference and releases it when destroyed, if it owns it.
// The wrappers forward every operation to the held interface: an empty wrapper
// answers E_POINTER (AddRef and Release 0), a wrapper holding itself E_NOTIMPL.
class CUnknown {
 public:
  CUnknown() = default;
  CUnknown(const CUnknown&) = delete;
  CUnknown& operator=(const CUnknown&) = delete;
  virtual ~CUnknown();

  // Holds `target` (releasing an owned one held before); `owns` 0 never releases it.
  void Attach(IUnknown* target, BOOL owns = 1);
  IUnknown* GetTarget() const { return target_; }
  bool IsEmpty() const { return target_ == nullptr; }

 protected:
  template <class Interface, class Operation, class... Arguments>
  HRESULT Forward(Interface* self, Operation operation, Arguments... arguments) {
    if (!target_) return E_POINTER;
    if (target_ == static_cast<IUnknown*>(self)) return E_NOTIMPL;
    return (static_cast<Interface*>(target_)->*operation)(arguments...);
  }
  HRESULT ForwardQueryInterface(IUnknown* self, REFIID iid, void** object);
  ULONG ForwardAddRef(IUnknown* self);
  // Gives up the one reference whatever the target answers.
  ULONG ForwardRelease(IUnknown* self);

 private:
  void ReleaseOwned();

  BOOL owns_ = 1;
  IUnknown* target_ = nullptr;
};

}  // namespace VRN

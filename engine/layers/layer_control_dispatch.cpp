// Layer operations across threads: an operation called on another thread than
// its window's travels there in a block on the caller's stack, carried by one
// blocking layer message, and runs there while the caller waits.
#include "engine/layers/layer_control.h"

namespace VRN {

bool CLayerControl::IsForeignThread() const { return ownerThread != 0 && ownerThread != GetCurrentThreadId(); }

LRESULT CLayerControl::SendLayerCall(WPARAM code, LayerCallHead& call) {
  return ::SendMessageA(hwnd_, kLayerMessage, code, reinterpret_cast<LPARAM>(&call));
}

LRESULT CLayerControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kLayerMessage) return Dispatch(wParam, lParam);
  return CWindowHandler::HandleMessage(message, wParam, lParam);
}

LRESULT CLayerControl::Dispatch(WPARAM code, LPARAM block) {
  auto* call = reinterpret_cast<LayerCallHead*>(block);
  if (!call || call->target != this) return PassOn(kLayerMessage, code, block);
  return call->run(call);
}

}  // namespace VRN

// The engine's private window messages.
#pragma once

#include <windows.h>

namespace VRN {

// Completed single clicks and the end of a hover, posted by the input handlers.
constexpr UINT WM_PRIVATE_1402 = 0x1402;
constexpr UINT WM_LCLICK = 0x1403;
constexpr UINT WM_RCLICK = 0x1404;
constexpr UINT WM_MCLICK = 0x1405;
constexpr UINT WM_MOUSEUNHOVER = 0x1406;

// From here on every handler sees a message, enabled or not.
constexpr UINT WM_PRIVATE_REQUESTS = 0x7400;
// A handler-tree request sent to the window's thread: wParam the code, lParam a
// CHandlerRequest in the sender's memory.
constexpr UINT WM_HANDLER_REQUEST = 0x7401;

enum HandlerRequestCode : WPARAM {
  kRequestObject = 0,
  kRequestAddHandler = 1,
  kRequestDetach = 2,
  kRequestRelease = 3,
  kRequestAddSibling = 10,
  kRequestEnable = 13,
  kRequestDisable = 14,
};

class CWindowHandler;

struct CHandlerRequest {
  CWindowHandler* target;
  CWindowHandler* argument;
};

}  // namespace VRN

// The one interface under the Win32 layer. The program's backend draws on the
// desktop; the headless backend serves tests. A setting chooses it at start.
#pragma once

#include <windows.h>

#include <string>

namespace backend {

struct MessageBoxRequest {
  HWND owner;
  std::string text;     // CP932
  std::string caption;  // CP932
  UINT type;            // MB_ flags
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows a modal box on the calling thread and answers the button (IDOK …).
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
};

// The backend of the process: chosen by ORVANE_BACKEND ("headless") on first use.
Backend& Current();

}  // namespace backend

// The message box the window system draws itself when the backend cannot show one:
// a popup window with the text, one button per answer, keys and the mouse.
#pragma once

#include "platform/backend/backend.h"

namespace win32::user {

// Modal on the calling thread, its owner disabled meanwhile; answers the button
// pressed, or 0 when no box could be made.
int ShowDrawnMessageBox(const backend::MessageBoxRequest& request);

}  // namespace win32::user

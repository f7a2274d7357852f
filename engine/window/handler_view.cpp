/*
 * Copies the parent's client rectangle into the creation record; if it cannot be read, the record
 * stays unchanged.
 */
#include "engine/window/handler_view.h"

namespace VRN {

void CWindowHandlerView::PreCreateWindow(CREATESTRUCTA& record) {
  RECT client{};
  if (!GetClientRect(record.hwndParent, &client)) return;
  record.x = client.left;
  record.y = client.top;
  record.cx = client.right - client.left;
  record.cy = client.bottom - client.top;
}

}  // namespace VRN

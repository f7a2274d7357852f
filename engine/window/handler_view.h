#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// Makes a child window cover its parent's client area when it is created.
class CWindowHandlerView : public CWindowHandler {
 public:
  explicit CWindowHandlerView(CWindowHandler* parent) : CWindowHandler(parent) {}
  ~CWindowHandlerView() override { Release(); }
  void PreCreateWindow(CREATESTRUCTA& record) override;
};

}  // namespace VRN

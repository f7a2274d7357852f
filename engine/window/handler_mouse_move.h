#pragma once

#include "engine/window/window_handler.h"

namespace VRN {

// Glides the pointer to a target in steps on a timer; a move by the user ends the
// glide. Nothing in the program starts one: the handler only keeps itself reset.
class CWindowHandlerMouseMove : public CWindowHandler {
 public:
  explicit CWindowHandlerMouseMove(CWindowHandler* parent) : CWindowHandler(parent) {}
  ~CWindowHandlerMouseMove() override { Release(); }

  void OnEnable() override { Reset(); }
  void OnDisable() override { Reset(); }
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnTimer(WPARAM wParam, LPARAM lParam) override;

 private:
  UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }
  void StopTimer();
  void Reset();

  int step_ = 0;
  UINT_PTR timer_ = 0;
  POINT last_{};
  POINT start_{};
  POINT target_{};
};

}  // namespace VRN

// The headless backend: deterministic, driven and read by tests.
#pragma once

#include <vector>

#include "platform/backend/backend.h"

namespace backend::headless {

class HeadlessBackend final : public Backend {
 public:
  int ShowMessageBox(const MessageBoxRequest& request) override;

  // Answers for the next boxes, in order. With none left, a box answers the
  // choice that ends it without acting: Ignore, Cancel, No or OK.
  void ScriptMessageBoxAnswers(std::vector<int> answers);
  // Every box shown since the last call, oldest first; clears the record.
  std::vector<MessageBoxRequest> TakeShownMessageBoxes();
};

HeadlessBackend& Instance();

}  // namespace backend::headless

/*
 * Formats errors as text and collects them in the order they arrive, up to a fixed limit.
 */
#include "tools/storyc/diagnostics.h"

namespace storyc {

std::string Diagnostic::Format() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

void Diagnostics::Report(const std::string& file, int line, std::string message) {
  if (list_.size() < kLimit) list_.push_back({file, line, std::move(message)});
}

}  // namespace storyc

// Errors found in the sources, each with its file and line.
#pragma once

#include <string>
#include <vector>

namespace storyc {

struct Diagnostic {
  std::string file;
  int line;  // 0: the file as a whole
  std::string message;

  std::string Format() const;  // "file:line: message"
};

class Diagnostics {
 public:
  // So many errors only repeat one mistake; the rest are dropped.
  static constexpr std::size_t kLimit = 100;

  void Report(const std::string& file, int line, std::string message);
  bool Empty() const { return list_.empty(); }
  const std::vector<Diagnostic>& List() const { return list_; }

 private:
  std::vector<Diagnostic> list_;
};

}  // namespace storyc

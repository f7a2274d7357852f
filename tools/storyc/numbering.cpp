/*
 * Walks a routine depth first, the then body before the otherwise body, and gives each statement
 * its final number, reporting misuse on the way. One count and one previous number run through all
 * branches, so order is judged by the text, not by the path played.
 */
#include "tools/storyc/numbering.h"

namespace storyc {
namespace {

class Numberer {
 public:
  Numberer(const std::string& file, Diagnostics& diagnostics) : file_(file), diagnostics_(diagnostics) {}

  void Walk(std::vector<Node>& nodes) {
    for (Node& node : nodes) {
      if (node.statement) Number(*node.statement);
      if (node.branch) {
        Walk(node.branch->then);
        Walk(node.branch->otherwise);
      }
    }
  }

 private:
  void Number(Statement& s) {
    const Numbering& n = s.numbering;
    if (n.beat && n.pin) diagnostics_.Report(file_, s.line, "a statement takes a beat or a pin, not both");
    if (n.beat) next_ = *n.beat;
    // After beat 120, a plain statement, a pin 121 and another plain one get 120, 121 and 122.
    s.number = n.pin ? *n.pin : next_;
    if (!n.pin) next_ += kNumberStep;
    if (!previous_ && (s.number < 14 || s.number > 16))
      diagnostics_.Report(file_, s.line, "the first statement is numbered 14, 15 or 16, not " + std::to_string(s.number));
    // An equal number passes, so a pin may repeat the one before it.
    if (previous_ && s.number < *previous_)
      diagnostics_.Report(file_, s.line, "statement number " + std::to_string(s.number) +
                                             " is below the number before it, " + std::to_string(*previous_));
    previous_ = s.number;
  }

  const std::string& file_;
  Diagnostics& diagnostics_;
  std::uint32_t next_ = kFirstNumber;
  std::optional<std::uint32_t> previous_;
};

}  // namespace

void AssignNumbers(Routine& routine, const std::string& file, Diagnostics& diagnostics) {
  Numberer(file, diagnostics).Walk(routine.body);
}

}  // namespace storyc

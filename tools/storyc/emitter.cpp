/*
 * Turns one routine's tree of nodes into the text of a C++ source file. The text is built front to
 * back: includes and an optional timing helper, the function head, the body from a recursive walk,
 * then the return line. During the walk each statement is mapped to its runtime call and put
 * behind a gate on the statement's number. Separate scans of the tree decide beforehand which
 * includes the result needs.
 */
#include "tools/storyc/emitter.h"

#include "tools/storyc/cpp_literal.h"

namespace storyc {
namespace {

std::string OrNull(const std::string& s) { return s.empty() ? "nullptr" : CppLiteral(s); }

std::string Picture(const char* primitive, const Statement& s) {
  return std::string(primitive) + "(" + OrNull(s.file) + ", " + OrNull(s.layer) + ", " + std::to_string(s.transition) +
         ", 1, 1)";
}

std::string FlagWord(const FlagTest& t) {
  return std::string(t.lasting ? "GetGameState().system.lastingFlags[" : "GetGameState().story.flags[") +
         std::to_string(t.word) + "]";
}

// The caller adds a semicolon unless the text ends in a brace, so a case that emits several
// statements must wrap them in a block.
std::string Call(const Statement& s) {
  switch (s.op) {
    case Op::kMessage:
      return "ShowMessage(" + CppLiteral(s.text) + ", 1, -1, 0, 24)";
    case Op::kBackground:
      return Picture("ShowBackground", s);
    case Op::kCharacter:
      return Picture("ShowCharacter", s);
    case Op::kEvent:
      return Picture("ShowEvent", s);
    case Op::kMusic:
      return "PlayMusic(" + OrNull(s.file) + ", " + (s.looping ? "1" : "0") + ", 1, 1)";
    case Op::kSoundEffect:
      return "PlaySoundEffect(" + CppLiteral(s.file) + ", 0, 0, 1)";
    case Op::kFade:
      return std::string("FadeToColor(") + (s.value ? "0xFFFFFF" : "0x000000") + ", 1000)";
    case Op::kQuake:
      return "Quake(15)";
    case Op::kCalendar:
      return "ShowCalendar(" + CppLiteral(s.text) + ")";
    case Op::kWaitForPlayer:
      // Both calls share a block because they follow a single if; without the braces the text
      // would be cleared whatever the gate returned.
      return "{ WaitForPlayer(-1); GetStage().texts[Stage::kMessageText].ClearText(1, 1); }";
    case Op::kHideWindow:
      return "ShowMessageWindow(0, 0, 1, 1, 1)";
    case Op::kHideNamePlate:
      return "SetNamePlateVisible(0, 1, 1, 1)";
    case Op::kHold:
      // The emitted call needs the helper and the start variable, and both are written only for a
      // routine marked as timed.
      return "HoldUntil(*this, start, " + std::to_string(s.value) + ")";
    case Op::kSetFlag:
      // The bit is a mask, not a position: a story flag with word 3 and bit 4 gives
      // GetGameState().story.flags[3] |= 4u.
      return FlagWord(s.flag) + " |= " + std::to_string(s.flag.bit) + "u";
  }
  return "";
}

std::string Condition(const FlagTest& t) {
  // The inner parentheses are needed because == and != bind tighter than & in C++.
  return "(" + FlagWord(t) + " & " + std::to_string(t.bit) + "u) " + (t.negated ? "==" : "!=") + " 0";
}

// Facts alone make no code.
bool HasCode(const std::vector<Node>& nodes) {
  // A branch counts without a look inside it, so one whose arms hold only facts is still written,
  // with an empty body.
  for (const Node& node : nodes)
    if (node.statement || node.branch) return true;
  return false;
}

class Writer {
 public:
  explicit Writer(const std::string& source) : source_(source) {}

  void Body(const std::vector<Node>& nodes, int depth) {
    const std::string indent(2 * depth, ' ');
    for (const Node& node : nodes) {
      if (node.statement) Statement(*node.statement, indent);
      if (node.branch) Branch(*node.branch, depth);
    }
  }

  std::string out;

 private:
  // The parameter type is qualified because inside this class the plain name Statement means the
  // method; the same goes for Branch.
  void Statement(const storyc::Statement& s, const std::string& indent) {
    const std::string call = Call(s);
    out += indent + "if (Gate(" + std::to_string(s.number) + ") == 0) " + call + (call.ends_with('}') ? "" : ";") +
           "  // " + source_ + ":" + std::to_string(s.line) + "\n";
  }

  void Branch(const storyc::Branch& b, int depth) {
    const std::string indent(2 * depth, ' ');
    out += indent + "if (" + Condition(b.test) + ") {  // " + source_ + ":" + std::to_string(b.line) + "\n";
    Body(b.then, depth + 1);
    if (HasCode(b.otherwise)) {
      out += indent + "} else {\n";
      Body(b.otherwise, depth + 1);
    }
    out += indent + "}\n";
  }

  // Only a reference is kept, so the string must outlive the writer.
  const std::string& source_;
};

// The top level is enough, since a nested branch can only sit inside another branch.
bool HasBranch(const std::vector<Node>& nodes) {
  for (const Node& node : nodes)
    if (node.branch) return true;
  return false;
}

bool UsesOp(const std::vector<Node>& nodes, Op op) {
  for (const Node& node : nodes) {
    if (node.statement && node.statement->op == op) return true;
    if (node.branch && (UsesOp(node.branch->then, op) || UsesOp(node.branch->otherwise, op))) return true;
  }
  return false;
}

std::string Prologue(const Routine& r, const std::string& source) {
  std::string out = "// Made by storyc from " + source + ": edit the source, not this file.\n";
  out += "#include \"game/story/story.h\"\n";
  if (HasBranch(r.body) || UsesOp(r.body, Op::kSetFlag)) out += "#include \"game/runtime/game_state.h\"\n";
  if (UsesOp(r.body, Op::kWaitForPlayer)) out += "#include \"game/runtime/stage.h\"\n";
  if (r.timed) {
    out += "\nnamespace {\n\n";
    out += "// Waits out the rest of a step timed from the routine's start; a skip cuts the wait short.\n";
    out += "void HoldUntil(CBaseScenario& scenario, DWORD start, DWORD due) {\n";
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps past zero
    // between the two readings.
    out += "  const DWORD passed = GetTickCount() - start;\n";
    // The comparison guards the subtraction: with 5200 passed and 5000 due, due - passed would
    // wrap to a huge wait.
    out += "  if (passed < due && scenario.Wait(due - passed)) scenario.Exit(0);\n";
    out += "}\n\n}  // namespace\n";
  }
  return out + "\n";
}

std::string Result(const Routine& r, const std::string& source) {
  if (!r.choice) return "  return 0;\n";
  // At least two answers must be present, as the first two are read without a check. A missing
  // third becomes nullptr.
  const std::vector<std::string>& a = r.choice->answers;
  return "  return Choose(" + CppLiteral(a[0]) + ", " + CppLiteral(a[1]) + ", " +
         (a.size() > 2 ? CppLiteral(a[2]) : std::string("nullptr")) + ");  // " + source + ":" +
         std::to_string(r.choice->line) + "\n";
}

}  // namespace

std::string EmitRoutine(const Routine& routine, const std::string& source) {
  Writer writer(source);
  writer.out = Prologue(routine, source) + "int CStory::" + routine.label + "() {\n";
  // Read ahead of the body, so every hold counts from the routine's entry and not from the step
  // before it.
  if (routine.timed) writer.out += "  const DWORD start = GetTickCount();\n";
  writer.Body(routine.body, 1);
  writer.out += Result(routine, source) + "}\n";
  return writer.out;
}

}  // namespace storyc

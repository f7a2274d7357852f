// A scene routine as the parser reads it: statements in text order, branches on
// flag bits, and the choice that ends it. Names and texts are CP932 bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace storyc {

enum class Op {
  kMessage,        // text: the line as written, speaker included
  kBackground,     // file, layer, transition
  kCharacter,      // file (empty: clear the plane), layer, transition
  kEvent,          // file, layer, transition
  kMusic,          // file (empty: stop), looping
  kSoundEffect,    // file
  kFade,           // value: the colour
  kQuake,
  kCalendar,       // text: "MMDD"
  kWaitForPlayer,  // then the message text is cleared
  kHideWindow,
  kHideNamePlate,
  kHold,           // value: milliseconds from the routine's start
  kSetFlag,        // flag: the bit to set
};

struct FlagTest {
  bool lasting;  // lasting flag words of the system data, else the story's
  std::uint32_t word;
  std::uint32_t bit;
  bool negated;
};

// Where a statement's number comes from: the running count, a new beat, or a pin.
struct Numbering {
  std::optional<std::uint32_t> beat;  // "== N": this statement is N, the count goes on from it
  std::optional<std::uint32_t> pin;   // "#N": this statement alone is N
};

struct Statement {
  Statement(Op op, int line) : op(op), line(line) {}

  Op op;
  int line;
  Numbering numbering;
  std::string text;
  std::string reading;  // UTF-8, how a voiced line is read aloud (written after it in 《》)
  std::string file;
  std::string layer;
  int transition = 3;
  std::uint32_t value = 0;
  bool looping = false;
  FlagTest flag{};
  std::uint32_t number = 0;  // set by the numbering pass
};

struct Branch;

// "@sets NAME" / "@needs NAME": a fact of the story's continuity, checked along
// the scene graph. Not a statement: no code, no number.
struct Fact {
  bool needs;  // else sets
  std::string name;
  int line;
};

// One entry of a body: a statement, a branch or a fact, in text order.
struct Node {
  std::optional<Statement> statement;
  std::unique_ptr<Branch> branch;
  std::optional<Fact> fact;
};

struct Branch {
  int line;
  FlagTest test;
  std::vector<Node> then;
  std::vector<Node> otherwise;
};

struct Choice {
  int line;
  std::vector<std::string> answers;
};

// A label of the graph that plays this routine too ("@also").
struct AlsoLabel {
  std::string label;
  int line;
};

struct Routine {
  std::string label;
  std::vector<AlsoLabel> alsoLabels;
  std::vector<Node> body;
  std::optional<Choice> choice;
  bool timed = false;  // holds steps measured from the routine's start
};

}  // namespace storyc

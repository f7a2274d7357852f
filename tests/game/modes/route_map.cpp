/*
 * Keeps the story's map as a table of text and turns it into records that can be looked up by
 * label. The table is parsed once, on first use, but conditions and steps stay as text in each
 * record and are read only when a target is resolved or the steps are applied. Both work on the
 * caller's story state. Since conditions read flags that earlier nodes set, a walk must apply the
 * steps of each node it passes before it resolves the targets that follow.
 */
#include "route_map.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace routemap {
namespace {

// Items are told apart by their first character alone: 0, 1, 2 or * starts a target, and anything
// else is taken as the steps. The order of items does not matter to the parser, but each entry
// needs a colon after its label.
const char* const kRouteMap[] = {
    "pro01: 0 pro02; 1 pro03; * pro04",
    "pro02: * pro04",
    "pro03: * pro04",
    "pro04: 0 pro05a; 1 pro05b; 2 pro05c; * pro06",
    "pro05a: * pro06",
    "pro05b: * pro06",
    "pro05c: * pro06",
    "pro06: 0 pro07a; 1 pro07b; 2 pro07c; * pro08",
    "pro07a: * pro08",
    "pro07b: +s7/4; * pro08",
    "pro07c: * pro08",
    "pro08: * s7/4 ? pro08b : pro08a",
    "pro08a: * pro10",
    "pro08b: * pro09",
    "pro09: +s9/1; 0 pro09a; 1 pro09b; * pro09c",
    "pro09a: * pro09c",
    "pro09b: * pro09c",
    "pro09c: * pro11",
    "pro10: +s10/1; 0 pro10a; 1 pro10b; * pro11",
    "pro10a: * pro11",
    "pro10b: * pro11",
    "pro11: * s9/1 ? pro11b : pro11a",
    "pro11a: * pro11c",
    "pro11b: * pro11c",
    "pro11c: 0 pro12; 1 pro13; 2 pro14; * routea",
    "pro12: * s9/1 ? pro12a : routea",
    "pro12a: * routec",
    "pro13: * s10/1 ? pro13a : pro13b",
    "pro13a: * routea",
    "pro13b: * routea",
    "pro14: * routeb",
    "routea: 0 routea1; 1 routea2; * routea3",
    "routea1: * routea3",
    "routea2: * routea3",
    "routea3: 0 a_01a; 1 a_01b; * a_03",
    "a_01a: 0 a_02b; 1 a_02a; * a_03",
    "a_01b: * a_03",
    "a_02a: * a_03",
    "a_02b: * a_03",
    "a_03: 0 a_03a; 1 a_03b; * a_04",
    "a_03a: * a_04",
    "a_03b: 0 a_03b1; 1 a_03b2; * a_04",
    "a_03b1: * a_04",
    "a_03b2: * a_04",
    "a_04: 0 a_04a; 1 a_04b; * a_05c",
    "a_04a: 0 a_04a1; 1 a_04a2; * a_05a",
    "a_04a1: * a_05a",
    "a_04a2: * a_05a",
    "a_04b: * a_05b",
    "a_05a: * a_05c",
    "a_05b: * a_05c",
    "a_05c: * a_07",
    "a_07: 0 a_07a; 1 a_07b; * a_07c",
    "a_07a: * a_07c",
    "a_07b: * a_07c",
    "a_07c: 0 a_07c1; 1 a_07c2; * a_07d",
    "a_07c1: * a_07d",
    "a_07c2: * a_07d",
    "a_07d: * a_08",
    "a_08: 0 a_08a; 1 a_08b; * a_09",
    "a_08a: * a_09",
    "a_08b: * a_09",
    "a_09: 0 a_09a; 1 a_09b; * a_10",
    "a_09a: * a_10",
    "a_09b: * a_10",
    "a_10: 0 a_10a; 1 a_10b; * end",
    "a_10a: * a_12",
    "a_10b: * a_11",
    "a_11: * y_01",
    "a_12: * end",
    "y_01: 0 y_01a; 1 y_01b; * y_02",
    "y_01a: staff +l0/1 +s0/1; * y_02",
    "y_01b: * end",
    "y_02: * end",
    "routeb: 0 routeb1; 1 routeb2; * routeb3",
    "routeb1: * routeb3",
    "routeb2: * routeb3",
    "routeb3: 0 b_01; 1 e_01; * b_02b",
    "e_01: * b_02b",
    "b_01: 0 b_02a1; 1 b_02a2; * b_02b",
    "b_02a1: * b_02b",
    "b_02a2: * b_02b",
    "b_02b: 0 b_02b1; 1 b_02b2; * b_03",
    "b_02b1: * b_03",
    "b_02b2: * b_03",
    "b_03: * b_04",
    "b_04: * s9/1 ? b_04a : b_04b",
    "b_04a: * b_05",
    "b_04b: * b_05",
    "b_05: * b_06",
    "b_06: * b_07",
    "b_07: * b_07a",
    "b_07a: * b_07b",
    "b_07b: 0 b_07b1; 1 b_07b2; * s9/1 ? d_01 : b_08",
    "b_07b1: * s9/1 ? d_01 : b_08",
    "b_07b2: * s9/1 ? d_01 : b_08",
    "b_08: * a_07",
    "d_01: 0 d_01a; 1 d_01b; * d_02",
    "d_01a: * d_02",
    "d_01b: * d_02",
    "d_02: * d_03",
    "d_03: 0 d_03a; 1 d_03b; * d_05",
    "d_03a: * d_05",
    "d_03b: * d_05",
    "d_05: * c_09",
    "routec: 0 c_01a; 1 c_01b; * c_02c",
    "c_01a: 0 c_02a; 1 c_02b; * c_02c",
    "c_01b: * f_01",
    "c_02a: +s302/2; * c_02c",
    "c_02b: * c_02c",
    "c_02c: 0 s302/2 ? c_03a : c_03b; 1 s302/2 ? c_03c : c_03d; * c_04",
    "c_03a: * c_04",
    "c_03b: * c_04",
    "c_03c: * c_04",
    "c_03d: 0 c_03da; 1 c_03db; * c_03e",
    "c_03da: * c_03e",
    "c_03db: * c_03e",
    "c_03e: * c_04",
    "c_04: 0 c_04a; 1 c_04b; * c_05",
    "c_04a: * c_05",
    "c_04b: * c_05",
    "c_05: * c_06",
    "c_06: 0 c_06a; 1 c_06b; * c_07",
    "c_06a: * c_07",
    "c_06b: * c_07",
    "c_07: 0 c_07a; 1 c_07b; * c_08",
    "c_07a: * c_08",
    "c_07b: * c_08",
    "c_08: 0 c_08a1; 1 c_08a2; * c_09",
    "c_08a1: * c_09",
    "c_08a2: * c_09",
    "c_09: 0 c_09a; 1 c_09b; * c_10",
    "c_09a: * c_10",
    "c_09b: * c_10",
    "c_10: 0 c_10a; 1 c_10b; * c_11",
    "c_10a: * c_11",
    "c_10b: * c_11",
    "c_11: * c_11a",
    "c_11a: 0 c_12a; 1 c_12b; * c_12c",
    "c_12a: * c_12c",
    "c_12b: * c_12c",
    "c_12c: 0 c_13a; 1 c_13b; * c_14",
    "c_13a: * c_14",
    "c_13b: 0 c_13b1; 1 c_13b2; * c_13c",
    "c_13b1: * c_13c",
    "c_13b2: * c_13c",
    "c_13c: * c_14",
    "c_14: 0 c_15a; 1 c_15b; * c_16",
    "c_15a: * c_16",
    "c_15b: * c_16",
    "c_16: 0 c_17; 1 x_01; * end",
    "c_17: +s317/1 +l317/1 staff +l0/1 +s0/1; * epi01",
    "epi01: * end",
    "x_01: * end",
    "f_01: 0 f_01a; 1 f_01b; * f_02",
    "f_01a: * f_02",
    "f_01b: * f_02",
    "f_02: * f_03",
    "f_03: 0 f_03a; 1 f_03b; * f_04",
    "f_03a: * f_04",
    "f_03b: * f_04",
    "f_04: 0 f_04a; 1 f_04b; * f_05",
    "f_04a: * f_05",
    "f_04b: * f_05",
    "f_05: 0 c_08a1; 1 c_08a2; * end",
};

std::string Trim(const std::string& text) {
  // Only spaces are trimmed. Text that is empty or all spaces finds no first character and gives
  // an empty string, since substr would throw on that position.
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Splits one entry into label, steps and four targets. For example "pro09: +s9/1; 0 pro09a; 1
// pro09b; * pro09c" gives the steps "+s9/1" and the targets pro09a, pro09b, pro09c, pro09c.
Line Parse(const std::string& text) {
  Line line;
  const auto colon = text.find(':');
  line.label = text.substr(0, colon);
  std::string other;
  std::string byResult[3];
  std::stringstream items(text.substr(colon + 1));
  for (std::string item; std::getline(items, item, ';');) {
    item = Trim(item);
    const char key = item[0];
    if (key == '*') {
      other = Trim(item.substr(1));
    } else if (key >= '0' && key <= '2') {
      // The test above keeps the index within 0 to 2, the size of the array.
      byResult[key - '0'] = Trim(item.substr(1));
    } else {
      // One item holds all the steps of an entry, parted by spaces; a second such item would
      // replace the first.
      line.steps = item;
    }
  }
  // Done after the loop because the * target is written last. A result without a target of its own
  // takes that one: in b_07b, result 2 gets "s9/1 ? d_01 : b_08", still unresolved.
  for (const std::string& target : byResult) line.targets.push_back(target.empty() ? other : target);
  line.targets.push_back(other);
  return line;
}

}  // namespace

std::string Resolve(const std::string& target, const StoryState& story) {
  unsigned word = 0, bit = 0;
  // Room for 15 characters and the terminator, matching the %15s below; a longer label in a
  // condition would be cut short.
  char set[16] = "", clear[16] = "";
  // All four parts must be read for the text to count as a condition; a plain label or "end" falls
  // through and is returned unchanged. The number after the slash is a mask, not a bit index:
  // "s7/4 ? pro08b : pro08a" gives pro08b when flags[7] has the value 4 set.
  if (std::sscanf(target.c_str(), "s%u/%u ? %15s : %15s", &word, &bit, set, clear) == 4)
    return (story.flags[word] & bit) != 0 ? set : clear;
  return target;
}

const std::vector<Line>& Lines() {
  // Built on the first call and constant from then on, so the pointers Find hands out stay valid
  // while the program runs.
  static const std::vector<Line> lines = [] {
    std::vector<Line> parsed;
    for (const char* text : kRouteMap) parsed.push_back(Parse(text));
    return parsed;
  }();
  return lines;
}

const Line* Find(const std::string& label) {
  // A linear search that returns the first match, so a label written twice would hide its later
  // entry.
  for (const Line& line : Lines())
    if (line.label == label) return &line;
  return nullptr;
}

void SetStoryFlags(const Line& line, StoryState& story) {
  std::stringstream steps(line.steps);
  for (std::string step; steps >> step;) {
    unsigned word = 0, bit = 0;
    // Lasting flags and "staff" do not match this pattern and are passed over. For c_17 only
    // +s317/1 and +s0/1 take effect. The OR keeps bits set earlier in the same word.
    if (std::sscanf(step.c_str(), "+s%u/%u", &word, &bit) == 2) story.flags[word] |= bit;
  }
}

}  // namespace routemap

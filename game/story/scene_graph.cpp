/*
 * Holds the story's branches as one constant table and answers where to go from a scene. The small
 * constexpr functions only make the rows readable; they build plain SceneTarget and SceneStep
 * values. A player of the story finds a node by its label, runs the scene, carries out the node's
 * steps, and passes the result and the flags to NextScene, whose label leads to the next node.
 * Nothing here changes a flag, so the steps have to be applied by the caller, and before NextScene
 * if they are to count for that branch.
 */
#include "game/story/scene_graph.h"

#include <algorithm>

namespace {

using Next = std::array<SceneTarget, 4>;

// A null label with no test, which NextScene answers as null.
constexpr SceneTarget kEnd{};

// Fills all four slots alike, so the scene's result makes no difference.
constexpr Next Go(SceneTarget to) { return {to, to, to, to}; }
// Result 2 shares the last target with every result outside 0 to 2: after "pro01", 0 leads to
// "pro02", 1 to "pro03", and 2 or 7 to "pro04". Label endings are no guide to the order: after
// "a_01a", result 0 leads to "a_02b" and 1 to "a_02a".
constexpr Next On(SceneTarget result0, SceneTarget result1, SceneTarget other) {
  return {result0, result1, other, other};
}
// Gives result 2 a target of its own: after "pro04", 2 leads to "pro05c" and 3 or -1 to "pro06".
constexpr Next On(SceneTarget result0, SceneTarget result1, SceneTarget result2, SceneTarget other) {
  return {result0, result1, result2, other};
}
// The second number is a mask, not a bit position: Story(7, 4) tests the value 4 in word 7. A mask
// of 0 would switch the test off.
constexpr StoryBit Story(int word, std::uint32_t bit) { return {word, bit}; }
// The label for a set bit comes first, the reverse of their order in SceneTarget. Swapping the two
// still compiles and turns the branch round. A target may also stand inside On: after "c_02c",
// result 0 leads to "c_03a" if "c_02a" has set its bit, else to "c_03b".
constexpr SceneTarget If(StoryBit bit, const char* set, const char* clear) { return {bit, set, clear}; }
// A bit set early can decide a route much later. With clear flags at the start, "pro07b" sets (7,
// 4), which sends "pro08" to "pro08b" and on to "pro09". That scene sets (9, 1), and only then
// does "pro12" lead to "pro12a" and "routec" instead of "routea".
constexpr SceneStep SetStory(int word, std::uint32_t bit) { return {SceneStep::kSetStoryBit, word, bit}; }
// Lasting bits are kept apart from the story's flags, and NextScene does not look at them. That is
// why "c_17" sets (317, 1) and (0, 1) in both kinds.
constexpr SceneStep SetLasting(int word, std::uint32_t bit) { return {SceneStep::kSetLastingBit, word, bit}; }
// Its place among the steps counts: in "c_17" the bits of word 317 are set before the staff roll
// and those of word 0 after it. That node fills all five step slots, so a sixth step needs a
// larger array in SceneNode.
constexpr SceneStep kStaffRoll{SceneStep::kStaffRoll};

// The whole graph, node by node: label, steps after the routine, next scene.
constexpr SceneNode kGraph[] = {
    // The prologue.
    {"pro01", {}, On("pro02", "pro03", "pro04")},
    {"pro03", {}, Go("pro04")},
    {"pro02", {}, Go("pro04")},
    {"pro04", {}, On("pro05a", "pro05b", "pro05c", "pro06")},
    {"pro05c", {}, Go("pro06")},
    {"pro05b", {}, Go("pro06")},
    {"pro05a", {}, Go("pro06")},
    {"pro06", {}, On("pro07a", "pro07b", "pro07c", "pro08")},
    {"pro07c", {}, Go("pro08")},
    {"pro07b", {SetStory(7, 4)}, Go("pro08")},
    {"pro07a", {}, Go("pro08")},
    {"pro08", {}, Go(If(Story(7, 4), "pro08b", "pro08a"))},
    {"pro08b", {}, Go("pro09")},
    {"pro09", {SetStory(9, 1)}, On("pro09a", "pro09b", "pro09c")},
    {"pro09b", {}, Go("pro09c")},
    {"pro09a", {}, Go("pro09c")},
    {"pro09c", {}, Go("pro11")},
    {"pro08a", {}, Go("pro10")},
    {"pro10", {SetStory(10, 1)}, On("pro10a", "pro10b", "pro11")},
    {"pro10b", {}, Go("pro11")},
    {"pro10a", {}, Go("pro11")},
    {"pro11", {}, Go(If(Story(9, 1), "pro11b", "pro11a"))},
    {"pro11b", {}, Go("pro11c")},
    {"pro11a", {}, Go("pro11c")},
    {"pro11c", {}, On("pro12", "pro13", "pro14", "routea")},
    // Route B.
    {"pro14", {}, Go("routeb")},
    {"routeb", {}, On("routeb1", "routeb2", "routeb3")},
    {"routeb2", {}, Go("routeb3")},
    {"routeb1", {}, Go("routeb3")},
    {"routeb3", {}, On("b_01", "e_01", "b_02b")},
    {"e_01", {}, Go("b_02b")},
    {"b_01", {}, On("b_02a1", "b_02a2", "b_02b")},
    {"b_02a2", {}, Go("b_02b")},
    {"b_02a1", {}, Go("b_02b")},
    {"b_02b", {}, On("b_02b1", "b_02b2", "b_03")},
    {"b_02b2", {}, Go("b_03")},
    {"b_02b1", {}, Go("b_03")},
    {"b_03", {}, Go("b_04")},
    {"b_04", {}, Go(If(Story(9, 1), "b_04a", "b_04b"))},
    {"b_04a", {}, Go("b_05")},
    {"b_04b", {}, Go("b_05")},
    {"b_05", {}, Go("b_06")},
    {"b_06", {}, Go("b_07")},
    {"b_07", {}, Go("b_07a")},
    {"b_07a", {}, Go("b_07b")},
    {"b_07b", {}, On("b_07b1", "b_07b2", If(Story(9, 1), "d_01", "b_08"))},
    {"b_07b2", {}, Go(If(Story(9, 1), "d_01", "b_08"))},
    {"b_07b1", {}, Go(If(Story(9, 1), "d_01", "b_08"))},
    {"d_01", {}, On("d_01a", "d_01b", "d_02")},
    {"d_01b", {}, Go("d_02")},
    {"d_01a", {}, Go("d_02")},
    {"d_02", {}, Go("d_03")},
    {"d_03", {}, On("d_03a", "d_03b", "d_05")},
    {"d_03b", {}, Go("d_05")},
    {"d_03a", {}, Go("d_05")},
    {"d_05", {}, Go("c_09")},
    {"b_08", {}, Go("a_07")},
    {"pro13", {}, Go(If(Story(10, 1), "pro13a", "pro13b"))},
    {"pro13a", {}, Go("routea")},
    {"pro13b", {}, Go("routea")},
    {"pro12", {}, Go(If(Story(9, 1), "pro12a", "routea"))},
    {"pro12a", {}, Go("routec")},
    // Route C and its side story F.
    {"routec", {}, On("c_01a", "c_01b", "c_02c")},
    {"c_01b", {}, Go("f_01")},
    {"f_01", {}, On("f_01a", "f_01b", "f_02")},
    {"f_01b", {}, Go("f_02")},
    {"f_01a", {}, Go("f_02")},
    {"f_02", {}, Go("f_03")},
    {"f_03", {}, On("f_03a", "f_03b", "f_04")},
    {"f_03b", {}, Go("f_04")},
    {"f_03a", {}, Go("f_04")},
    {"f_04", {}, On("f_04a", "f_04b", "f_05")},
    {"f_04b", {}, Go("f_05")},
    {"f_04a", {}, Go("f_05")},
    {"f_05", {}, On("c_08a1", "c_08a2", kEnd)},
    {"c_01a", {}, On("c_02a", "c_02b", "c_02c")},
    {"c_02b", {}, Go("c_02c")},
    {"c_02a", {SetStory(302, 2)}, Go("c_02c")},
    {"c_02c", {}, On(If(Story(302, 2), "c_03a", "c_03b"), If(Story(302, 2), "c_03c", "c_03d"), "c_04")},
    {"c_03c", {}, Go("c_04")},
    {"c_03d", {}, On("c_03da", "c_03db", "c_03e")},
    {"c_03db", {}, Go("c_03e")},
    {"c_03da", {}, Go("c_03e")},
    {"c_03e", {}, Go("c_04")},
    {"c_03a", {}, Go("c_04")},
    {"c_03b", {}, Go("c_04")},
    {"c_04", {}, On("c_04a", "c_04b", "c_05")},
    {"c_04b", {}, Go("c_05")},
    {"c_04a", {}, Go("c_05")},
    {"c_05", {}, Go("c_06")},
    {"c_06", {}, On("c_06a", "c_06b", "c_07")},
    {"c_06b", {}, Go("c_07")},
    {"c_06a", {}, Go("c_07")},
    {"c_07", {}, On("c_07a", "c_07b", "c_08")},
    {"c_07b", {}, Go("c_08")},
    {"c_07a", {}, Go("c_08")},
    {"c_08", {}, On("c_08a1", "c_08a2", "c_09")},
    {"c_08a2", {}, Go("c_09")},
    {"c_08a1", {}, Go("c_09")},
    {"c_09", {}, On("c_09a", "c_09b", "c_10")},
    {"c_09b", {}, Go("c_10")},
    {"c_09a", {}, Go("c_10")},
    {"c_10", {}, On("c_10a", "c_10b", "c_11")},
    {"c_10b", {}, Go("c_11")},
    {"c_10a", {}, Go("c_11")},
    {"c_11", {}, Go("c_11a")},
    {"c_11a", {}, On("c_12a", "c_12b", "c_12c")},
    {"c_12b", {}, Go("c_12c")},
    {"c_12a", {}, Go("c_12c")},
    {"c_12c", {}, On("c_13a", "c_13b", "c_14")},
    {"c_13b", {}, On("c_13b1", "c_13b2", "c_13c")},
    {"c_13b2", {}, Go("c_13c")},
    {"c_13b1", {}, Go("c_13c")},
    {"c_13c", {}, Go("c_14")},
    {"c_13a", {}, Go("c_14")},
    {"c_14", {}, On("c_15a", "c_15b", "c_16")},
    {"c_15b", {}, Go("c_16")},
    {"c_15a", {}, Go("c_16")},
    {"c_16", {}, On("c_17", "x_01", kEnd)},
    {"x_01", {}, Go(kEnd)},
    {"c_17", {SetStory(317, 1), SetLasting(317, 1), kStaffRoll, SetLasting(0, 1), SetStory(0, 1)}, Go("epi01")},
    {"epi01", {}, Go(kEnd)},
    // Route A.
    {"routea", {}, On("routea1", "routea2", "routea3")},
    {"routea2", {}, Go("routea3")},
    {"routea1", {}, Go("routea3")},
    {"routea3", {}, On("a_01a", "a_01b", "a_03")},
    {"a_01b", {}, Go("a_03")},
    {"a_01a", {}, On("a_02b", "a_02a", "a_03")},
    {"a_02a", {}, Go("a_03")},
    {"a_02b", {}, Go("a_03")},
    {"a_03", {}, On("a_03a", "a_03b", "a_04")},
    {"a_03b", {}, On("a_03b1", "a_03b2", "a_04")},
    {"a_03b2", {}, Go("a_04")},
    {"a_03b1", {}, Go("a_04")},
    {"a_03a", {}, Go("a_04")},
    {"a_04", {}, On("a_04a", "a_04b", "a_05c")},
    {"a_04b", {}, Go("a_05b")},
    {"a_05b", {}, Go("a_05c")},
    {"a_04a", {}, On("a_04a1", "a_04a2", "a_05a")},
    {"a_04a2", {}, Go("a_05a")},
    {"a_04a1", {}, Go("a_05a")},
    {"a_05a", {}, Go("a_05c")},
    {"a_05c", {}, Go("a_07")},
    {"a_07", {}, On("a_07a", "a_07b", "a_07c")},
    {"a_07b", {}, Go("a_07c")},
    {"a_07a", {}, Go("a_07c")},
    {"a_07c", {}, On("a_07c1", "a_07c2", "a_07d")},
    {"a_07c2", {}, Go("a_07d")},
    {"a_07c1", {}, Go("a_07d")},
    {"a_07d", {}, Go("a_08")},
    {"a_08", {}, On("a_08a", "a_08b", "a_09")},
    {"a_08b", {}, Go("a_09")},
    {"a_08a", {}, Go("a_09")},
    {"a_09", {}, On("a_09a", "a_09b", "a_10")},
    {"a_09b", {}, Go("a_10")},
    {"a_09a", {}, Go("a_10")},
    {"a_10", {}, On("a_10a", "a_10b", kEnd)},
    {"a_10b", {}, Go("a_11")},
    {"a_11", {}, Go("y_01")},
    {"y_01", {}, On("y_01a", "y_01b", "y_02")},
    {"y_01b", {}, Go(kEnd)},
    {"y_01a", {kStaffRoll, SetLasting(0, 1), SetStory(0, 1)}, Go("y_02")},
    {"y_02", {}, Go(kEnd)},
    {"a_10a", {}, Go("a_12")},
    {"a_12", {}, Go(kEnd)},
};
// A new row needs kSceneNodeCount raised with it, as the span's length is part of SceneGraph's
// type. The check covers the number of rows only; a misspelt target still compiles and shows up as
// a null from FindSceneNode.
static_assert(std::size(kGraph) == kSceneNodeCount);

}  // namespace

std::span<const SceneNode, kSceneNodeCount> SceneGraph() { return kGraph; }

// Searches row by row and takes the first match, so labels must be unique. Case counts here,
// unlike in FindSceneLabel: "PRO01" finds nothing.
const SceneNode* FindSceneNode(std::string_view label) {
  const auto found =
      std::find_if(std::begin(kGraph), std::end(kGraph), [&](const SceneNode& node) { return label == node.label; });
  // The pointer leads into the constant table, so it stays valid for the whole run and is not to
  // be freed.
  return found == std::end(kGraph) ? nullptr : found;
}

const char* NextScene(const SceneNode& node, int result, const StoryState& story) {
  // Negative results and those from 3 up fall into the last slot, which keeps the index within the
  // four targets.
  const SceneTarget& target = node.next[result >= 0 && result < SceneNode::kOther ? result : SceneNode::kOther];
  // A plain target ends here, and so does kEnd, whose null label tells the caller that the story
  // is over.
  if (target.test.bit == 0) return target.label;
  // With word 7 at 5, the test of "pro08" gives 5 & 4 = 4 and leads to "pro08b"; at 3 it gives 0
  // and leads to "pro08a". The word is used as an index unchecked, so the table may only name
  // words that StoryState has.
  return (story.flags[target.test.word] & target.test.bit) != 0 ? target.whenSet : target.label;
}

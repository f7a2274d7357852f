/*
 * Holds the scene labels in index order and leads from a label to its read mark. ReadMark looks
 * the label up with FindSceneLabel and uses the position as the index into the system data's
 * marks.
 */
#include "game/runtime/scene_labels.h"

#include <algorithm>

// The order is part of the saved data: "demo" is 0 and "pro01" is 3, and the marks in the system
// data go by these numbers, so a label put in the middle would shift the marks of the scenes after
// it. Fewer labels than kSceneLabelCount would still compile, leaving empty views that an empty
// label matches.
constexpr std::string_view SceneLabels[kSceneLabelCount] = {
    "demo",   "demo2",  "demo3",  "pro01",  "pro02",   "pro03",   "pro04",   "pro05a", "pro05b",  "pro05c",  "pro06",
    "pro07a", "pro07b", "pro07c", "pro08",  "pro08a",  "pro08b",  "pro09",   "pro09a", "pro09b",  "pro09c",  "pro10",
    "pro10a", "pro10b", "pro11",  "pro11a", "pro11b",  "pro11c",  "pro12",   "pro12a", "pro13",   "pro13a",  "pro13b",
    "pro14",  "a_01a",  "a_01b",  "a_02a",  "a_02b",   "a_03",    "a_03a",   "a_03b",  "a_03b1",  "a_03b2",  "a_04",
    "a_04a",  "a_04a1", "a_04a2", "a_04b",  "a_05a",   "a_05b",   "a_05c",   "a_07",   "a_07a",   "a_07b",   "a_07c",
    "a_07c1", "a_07c2", "a_07d",  "a_08",   "a_08a",   "a_08b",   "a_09",    "a_09a",  "a_09b",   "a_10",    "a_10a",
    "a_10b",  "a_11",   "a_12",   "routea", "routea1", "routea2", "routea3", "y_01",   "y_01a",   "y_01b",   "y_02",
    "b_01",   "b_02a1", "b_02a2", "b_02b",  "b_02b1",  "b_02b2",  "b_03",    "b_04",   "b_04a",   "b_04b",   "b_05",
    "b_06",   "b_07",   "b_07a",  "b_07b",  "b_07b1",  "b_07b2",  "b_08",    "routeb", "routeb1", "routeb2", "routeb3",
    "c_01a",  "c_01b",  "c_02a",  "c_02b",  "c_02c",   "c_03a",   "c_03b",   "c_03c",  "c_03d",   "c_03da",  "c_03db",
    "c_03e",  "c_04",   "c_04a",  "c_04b",  "c_05",    "c_06",    "c_06a",   "c_06b",  "c_07",    "c_07a",   "c_07b",
    "c_08",   "c_08a1", "c_08a2", "c_09",   "c_09a",   "c_09b",   "c_10",    "c_10a",  "c_10b",   "c_11",    "c_11a",
    "c_12a",  "c_12b",  "c_12c",  "c_13a",  "c_13b",   "c_13b1",  "c_13b2",  "c_13c",  "c_14",    "c_15a",   "c_15b",
    "c_16",   "c_17",   "staff",  "epi01",  "routec",  "x_01",    "d_01",    "d_01a",  "d_01b",   "d_02",    "d_03",
    "d_03a",  "d_03b",  "d_05",   "e_01",   "f_01",    "f_01a",   "f_01b",   "f_02",   "f_03",    "f_03a",   "f_03b",
    "f_04",   "f_04a",  "f_04b",  "f_05",
};

namespace {

// The labels are single-byte text, so folding single bytes is the whole of the
// comparison: a double-byte character never equals any of them.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes must agree first, since std::equal reads as many bytes of other as label has.
bool EqualsNoCase(std::string_view label, std::string_view other) {
  return label.size() == other.size() && std::equal(label.begin(), label.end(), other.begin(),
                                                    [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

}  // namespace

int FindSceneLabel(std::string_view label) {
  for (int i = 0; i < kSceneLabelCount; ++i)
    if (EqualsNoCase(label, SceneLabels[i])) return i;
  return -1;
}

// The answer refers into the system block, so callers raise the mark by assigning to it. Labels
// outside the table, the empty one included, raise and read the same shared mark.
std::uint32_t& ReadMark(SystemData& system, std::string_view sceneLabel) {
  const int index = FindSceneLabel(sceneLabel);
  return index < 0 ? system.sharedReadMark : system.readMarks[index];
}

/*
 * Filters the demo labels out of the scene table and tests labels against what remains.
 */
#include "tools/storyc/scene_graph_labels.h"

#include <algorithm>

#include "game/runtime/scene_labels.h"

namespace storyc {
namespace {

constexpr std::string_view kOutsideGraph[] = {"demo", "demo2", "demo3"};

}  // namespace

// Keeps the table's order.
std::vector<std::string_view> GraphLabels() {
  std::vector<std::string_view> labels;
  for (const std::string_view label : SceneLabels)
    if (std::find(std::begin(kOutsideGraph), std::end(kOutsideGraph), label) == std::end(kOutsideGraph))
      labels.push_back(label);
  return labels;
}

// Builds the list anew at each call, so it agrees with GraphLabels by construction.
bool IsGraphLabel(std::string_view label) {
  const std::vector<std::string_view> labels = GraphLabels();
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

}  // namespace storyc

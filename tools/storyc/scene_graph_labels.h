// Which labels of the scene table need a routine: every label the graph calls,
// the staff roll included. The table's demo runs are not scenes of the graph.
#pragma once

#include <string_view>
#include <vector>

namespace storyc {

std::vector<std::string_view> GraphLabels();
bool IsGraphLabel(std::string_view label);

}  // namespace storyc

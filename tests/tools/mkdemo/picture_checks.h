// Structure checks of generated pictures, in the terms of the program's loaders.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "demo_data.h"

namespace demo_test {

enum class Structure {
  kLayer,      // one layer loaded alone: a base without clipped layers
  kFullLayer,  // the same, covering the 640 × 480 canvas
  kButton,     // a base whose transparency is the shape, with its looks clipped to it
  kInkGroup,   // a text area with its inks clipped to it, each with a transparency channel
};

::testing::AssertionResult HasStructure(const Psd& psd, const char* layer, Structure structure, int looks = 0);
::testing::AssertionResult IsFullCanvasLayer(const Psd& psd, int index);

// The text grid of an ink group: its box (base and inks) in cells and lines.
struct Grid {
  int left = 0, top = 0, cells = 0, lines = 0;
};
Grid TextGrid(const Psd& psd, const char* layer, int cellWidth, int lineHeight);

std::string TwoDigits(int n);

}  // namespace demo_test

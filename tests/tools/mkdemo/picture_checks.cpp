/*
 * Checks that a layer of a generated picture has the shape a loader relies on, and measures text
 * areas in cells. HasStructure finds the layer by name, rejects cases wrong for any structure,
 * then applies the rules of the requested one, handing full layers on to IsFullCanvasLayer.
 * Failures come back as assertion results that carry the reason, so tests can add their own
 * context.
 */
#include "picture_checks.h"

#include <algorithm>
#include <cstdio>

namespace demo_test {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

std::string TwoDigits(int n) {
  // Twelve bytes hold the longest 32-bit value, -2147483648, with its terminator.
  char s[12];
  std::snprintf(s, sizeof s, "%02d", n);
  return s;
}

AssertionResult IsFullCanvasLayer(const Psd& psd, int index) {
  const VRN::PsdImageInfo info = psd.Info();
  if (info.width != 640 || info.height != 480) return AssertionFailure() << psd.Name() << " is not 640 x 480";
  if (index >= info.layerCount) return AssertionFailure() << psd.Name() << " has no layer " << index;
  const VRN::PsdLayerInfo l = psd.Layer(index);
  if (l.left != 0 || l.top != 0 || l.width != 640 || l.height != 480)
    return AssertionFailure() << "layer " << index << " covers " << l.left << "," << l.top << " " << l.width << "x" << l.height;
  if (l.clipping || l.clippedCount) return AssertionFailure() << "layer " << index << " is part of a clipping group";
  return AssertionSuccess();
}

AssertionResult HasStructure(const Psd& psd, const char* name, Structure structure, int looks) {
  // Tested first, so that a missing archive member is reported as such and not as a missing layer.
  if (psd.Bytes().empty()) return AssertionFailure() << "no picture " << psd.Name();
  const int index = psd.Find(name);
  if (index == VRN::PSD_NONE) return AssertionFailure() << "no layer";
  const VRN::PsdLayerInfo base = psd.Layer(index);
  if (base.clipping) return AssertionFailure() << "the layer is clipped to the one below";
  if (base.width <= 0 || base.height <= 0) return AssertionFailure() << "the layer is empty";
  switch (structure) {
    case Structure::kFullLayer:
      return IsFullCanvasLayer(psd, index);
    case Structure::kLayer:
      if (base.clippedCount) return AssertionFailure() << base.clippedCount << " layers are clipped to it";
      return AssertionSuccess();
    case Structure::kButton:
      if (base.clippedCount != looks) return AssertionFailure() << base.clippedCount << " looks instead of " << looks;
      if (psd.OpaquePixels(index) == 0) return AssertionFailure() << "the base has no clickable shape";
      // Clipped layers follow their base in index order: with the base at 5 and three looks, the
      // looks are layers 6, 7 and 8.
      for (int i = 1; i <= looks; ++i)
        if (!psd.Layer(index + i).hasTransparency) return AssertionFailure() << "look " << i << " has no transparency";
      return AssertionSuccess();
    case Structure::kInkGroup:
      if (base.clippedCount == 0) return AssertionFailure() << "no inks";
      for (int i = 1; i <= base.clippedCount; ++i)
        if (!psd.Layer(index + i).hasTransparency) return AssertionFailure() << "ink " << i << " has no transparency";
      return AssertionSuccess();
  }
  return AssertionFailure();
}

// The box starts at the base's left and top; inks can extend it only to the right and downwards. A
// missing layer gives a grid of zeros.
Grid TextGrid(const Psd& psd, const char* name, int cellWidth, int lineHeight) {
  const int index = psd.Find(name);
  if (index == VRN::PSD_NONE) return {};
  const VRN::PsdLayerInfo base = psd.Layer(index);
  int right = base.left + base.width, bottom = base.top + base.height;
  for (int i = 1; i <= base.clippedCount; ++i) {
    const VRN::PsdLayerInfo ink = psd.Layer(index + i);
    right = std::max(right, ink.left + ink.width);
    bottom = std::max(bottom, ink.top + ink.height);
  }
  // The division drops a partial cell: a box 530 pixels wide with 12-pixel cells holds 44 cells.
  return {base.left, base.top, (right - base.left) / cellWidth, (bottom - base.top) / lineHeight};
}

}  // namespace demo_test

// The cast drawn as standing figures cut at the thighs, with their
// expressions, on a transparent ground with a soft dark outline.
#pragma once

#include "demo/cast.h"
#include "tools/mkdemo/raster.h"

namespace mkdemo {

constexpr int kFigureWidth = 300;
constexpr int kFigureHeight = 460;

// A kFigureWidth × kFigureHeight picture (times `zoom`) whose bottom edge cuts
// the figure.
Raster DrawFigure(const demo::Character& character, int costume, int expression, float zoom = 1);

}  // namespace mkdemo

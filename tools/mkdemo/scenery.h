// Painted places of the harbour town, at three times of day.
#pragma once

#include "tools/mkdemo/raster.h"

namespace mkdemo {

enum class TimeOfDay { kDay, kDusk, kNight };

enum class SceneryKind {
  kRoom,
  kClassroom,
  kCorridor,
  kRooftop,
  kShoppingStreet,
  kBeach,
  kLighthouse,
  kStation,
  kCafe,
  kPark,
  kShrine,
  kSeasideRoad,
  kTitle,    // the lighthouse at dusk with its beam, for the title screen
  kSkyOnly,  // a clear sky, for cards laid over it
};

// A 640 × 480 opaque picture.
Raster Scenery(SceneryKind kind, TimeOfDay time);

}  // namespace mkdemo

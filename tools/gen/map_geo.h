// The geography under the briefing map: public shoreline, border and river
// polylines, and where each mission's place lies on the globe and on the map.
#pragma once
#include <array>
#include <cstdint>

#include "data/missions.h"

// Thousandths of a degree, east and north positive; {0, 0} ends a polyline
// and a second {0, 0} ends the list.
struct GeoPoint {
  int32_t lon;
  int32_t lat;
};
extern const GeoPoint kCoastLines[];
extern const GeoPoint kBorderLines[];
extern const GeoPoint kRiverLines[];

// One row per mission 1..40 (index 0 unused): its briefing-map position
// (from the game's mission table) and its real place. known is false for the unnamed desert places and the two
// places that could not be put on the globe with confidence.
struct MissionPlace {
  int16_t mapX;
  int16_t mapY;
  bool known;
  double lat;
  double lon;
};
extern const std::array<MissionPlace, kMissionCount + 1> kMissionPlaces;

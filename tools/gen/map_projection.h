// Where a place on the globe lies on the 320 x 200 briefing map.
#pragma once

struct MapXY {
  double x;
  double y;
};

// A plain equirectangular fit to the mission positions, bent by a smooth
// thin-plate warp so that every placed mission lands on its own town (the
// map squeezes the south so that Riyadh stays above the text panel).
MapXY ProjectToMap(double lon, double lat);

// The mission backdrops of TRVB.DAT.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dataset.h"
#include "draw.h"
#include "pcx.h"

// Entry lengths of backdrops 1..12 (index 0 unused): rows 15..26 of the
// game's index.
inline constexpr auto kBackdropLengths = IndexLengths<size_t, 12>(15);

// How a backdrop is painted: sky, weather, horizon and ground. A mission
// that needs a backdrop of its own starts from one of these and paints its
// scene over it, so that every backdrop keeps the same hand.
enum class SkyBody { None, Sun, Moon };

struct BackdropScene {
  uint32_t seed;
  std::vector<ColourStop> sky;  // rows 0..151
  SkyBody body = SkyBody::None;
  double bodyX = 0, bodyY = 0, bodyR = 0;
  Rgb8 bodyColour{255, 255, 255};
  Rgb8 glow{255, 255, 255};
  double glowR = 0;
  int stars = 0;
  // Clouds: coverage 0..1 of the band between cloudTop and cloudBottom.
  double cloudCover = 0;
  int cloudTop = 20, cloudBottom = 100;
  double cloudCell = 40;
  double cloudSquash = 3;  // wider than tall
  Rgb8 cloudLight{255, 255, 255}, cloudDark{180, 180, 190};
  // Far hills along the horizon, silhouettes against the sky.
  int hillHeight = 0;
  Rgb8 hill{0, 0, 0};
  Rgb8 hillFar{0, 0, 0};
  // Smoke plumes standing on the horizon (burning oil wells).
  std::vector<double> plumes;
  Rgb8 smoke{30, 26, 24};
  Rgb8 flame{255, 170, 40};
  // The ground: far edge, near edge, then light and dark for its texture.
  Rgb8 groundFar, groundNear, groundLight, groundDark;
  Rgb8 stone{120, 110, 100};
  // Vehicle tracks across the scrolling ground.
  bool tracks = true;
  // Palms far off on the horizon (an oasis), as hazy silhouettes.
  std::vector<double> palms;
  Rgb8 palm{0, 0, 0};
  // A lightning stroke from the cloud base down to the horizon, at this x.
  int lightningX = -1;
};

// The scene of backdrop 1..12.
const BackdropScene& StockBackdropScene(int number);
// Paints the scene on a 320 x 200 canvas. Rows 152..199 are the ground and
// rows 168..199 repeat every 320 pixels, in four-row bands.
void PaintBackdropScene(Canvas& canvas, const BackdropScene& scene);
// The quantizing a backdrop gets: its own colours in 128..239 only, so that
// the Tank mission's colour tests never meet the ground or the sky, and no
// dithering below the horizon.
QuantizeOptions BackdropOptions();

// Backdrop 1..12 as it goes into TRVB.DAT.
Picture MakeBackdrop(int number);

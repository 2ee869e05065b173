// TRVB.DAT: the mission backdrops. 1..8 serve the Scud, Tomahawk and Tank
// missions: a sky of its own time of day or weather over rows 0..151, the
// ground the settlements stand on from row 152, and from row 168 down a
// ground whose every row wraps without a seam, because the Tank mission
// scrolls each row sideways. 9..12 are the Combat mission's.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backdrops.h"
#include "combat_art.h"

namespace {

constexpr int kHorizon = 152;   // first row of the ground strip
constexpr int kScrollTop = 168;  // first row the Tank mission scrolls

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

void PaintSky(Canvas& c, const BackdropScene& s) {
  VerticalGradient(c, 0, kHorizon - 1, s.sky);
  cairo_t* cr = c.cr();
  // Glow rings first, so the disc sits on them; without antialiasing they
  // come out as the banded halo paint programs of the day gave.
  if (s.body != SkyBody::None && s.glowR > 0) {
    const int rings = 6;
    for (int k = rings; k >= 1; --k) {
      double r = s.bodyR + (s.glowR - s.bodyR) * k / rings;
      for (int y = std::max(0, int(s.bodyY - r)); y <= std::min(kHorizon - 1, int(s.bodyY + r)); ++y)
        for (int x = std::max(0, int(s.bodyX - r)); x <= std::min(319, int(s.bodyX + r)); ++x) {
          double d = std::hypot(x - s.bodyX, (y - s.bodyY) * 1.2);
          if (d > r) continue;
          double t = 1.0 - d / s.glowR;
          c.set(x, y, Mix(c.at(x, y), s.glow, 0.55 * t * t));
        }
    }
  }
  for (int i = 0; i < s.stars; ++i) {
    int x = int(Noise01(i, 1, s.seed) * 320);
    int y = int(Noise01(i, 2, s.seed) * 130);
    double b = Noise01(i, 3, s.seed);
    Rgb8 sky = c.at(x, y);
    // Blue and dim, never white: a white dot in the sky is always flak.
    Rgb8 star = Mix(sky, {140, 150, 200}, 0.3 + 0.55 * b * (1.0 - y / 160.0));
    c.set(x, y, star);
    if (b > 0.93 && y > 2) {  // a few bright ones with a cross
      Rgb8 dim = Mix(sky, star, 0.5);
      c.set(x - 1, y, dim);
      c.set(x + 1, y, dim);
      c.set(x, y - 1, dim);
      c.set(x, y + 1, dim);
    }
  }
  if (s.body == SkyBody::Sun) {
    c.colour(s.bodyColour);
    cairo_arc(cr, s.bodyX, s.bodyY, s.bodyR, 0, 2 * M_PI);
    cairo_fill(cr);
  } else if (s.body == SkyBody::Moon) {
    c.colour(s.bodyColour);
    cairo_arc(cr, s.bodyX, s.bodyY, s.bodyR, 0, 2 * M_PI);
    cairo_fill(cr);
    // The shadowed part of a crescent, in the sky's colour behind it.
    c.colour(c.at(int(s.bodyX + s.bodyR * 1.6), int(s.bodyY)));
    cairo_arc(cr, s.bodyX + s.bodyR * 0.55, s.bodyY - s.bodyR * 0.25, s.bodyR * 0.92, 0,
              2 * M_PI);
    cairo_fill(cr);
  }
}

void PaintClouds(Canvas& c, const BackdropScene& s) {
  if (s.cloudCover <= 0) return;
  for (int y = s.cloudTop; y <= s.cloudBottom; ++y) {
    // Thicker in the middle of the band, thinning out at its edges.
    double band = double(y - s.cloudTop) / std::max(1, s.cloudBottom - s.cloudTop);
    double edge = std::sin(band * M_PI);
    for (int x = 0; x < 320; ++x) {
      double n = Fractal(x, y * s.cloudSquash, s.cloudCell * s.cloudSquash, 4, s.seed + 11);
      double v = n - (1.0 - s.cloudCover * edge);
      if (v <= 0) continue;
      // Lit from above: the value a little higher up says how deep in the
      // cloud this pixel lies.
      double above = Fractal(x, (y - 3) * s.cloudSquash, s.cloudCell * s.cloudSquash, 4,
                             s.seed + 11) -
                     (1.0 - s.cloudCover * edge);
      double light = Clamp01(0.5 + (above - v) * 6 + (1 - band) * 0.4);
      Rgb8 col = Mix(s.cloudDark, s.cloudLight, light);
      double alpha = Clamp01(v * 9);
      c.set(x, y, Mix(c.at(x, y), col, alpha));
    }
  }
}

void PaintPlumes(Canvas& c, const BackdropScene& s) {
  for (size_t i = 0; i < s.plumes.size(); ++i) {
    double x0 = s.plumes[i];
    uint32_t seed = s.seed + 100 + uint32_t(i) * 17;
    for (int y = 0; y < kHorizon; ++y) {
      double rise = (kHorizon - y) / double(kHorizon);  // 0 at the ground
      // The smoke leans with the wind and spreads as it rises.
      double cx = x0 + rise * rise * 110 + (ValueNoise(0, y, 14, seed) - 0.5) * 18 * rise;
      double w = 4 + rise * 46;
      for (int x = int(cx - w * 1.6); x <= int(cx + w * 1.6); ++x) {
        if (x < 0 || x > 319) continue;
        double d = std::abs(x - cx) / w;
        double n = Fractal(x, y * 1.6, 22, 3, seed);
        double v = 1.0 - d + (n - 0.5) * 0.9;
        if (v <= 0) continue;
        double shade = Clamp01(0.35 + (n - 0.5) * 1.4 - (x - cx) / (w * 4));
        Rgb8 col = Shade(s.smoke, 0.7 + shade * 0.9);
        c.set(x, y, Mix(c.at(x, y), col, Clamp01(v * 2.2) * (0.55 + 0.45 * rise)));
      }
    }
    // The fire at the foot of the plume, its glow on the smoke above it.
    for (int y = kHorizon - 30; y < kHorizon; ++y)
      for (int x = int(x0 - 16); x <= int(x0 + 16); ++x) {
        double d = std::hypot((x - x0) / 16.0, (kHorizon - y) / 30.0);
        if (d < 1 && x >= 0 && x < 320)
          c.set(x, y, Mix(c.at(x, y), s.flame, 0.45 * (1 - d) * (1 - d)));
      }
    for (int y = kHorizon - 16; y < kHorizon; ++y)
      for (int x = int(x0 - 9); x <= int(x0 + 9); ++x) {
        double h = (kHorizon - y) / 16.0;
        // Tongues of flame: a ragged top that licks higher in places.
        double tongue = ValueNoise(x, 0, 3, seed + 5) * 0.6 + 0.4;
        double d = std::abs(x - x0) / (9.0 * (1.05 - h * 0.9));
        if (d > 1.0 || h > tongue) continue;
        Rgb8 col = Mix({240, 150, 46}, s.flame, Clamp01(d * 0.8 + h * 0.7));
        if (h > tongue * 0.8) col = Mix(col, {170, 40, 10}, 0.6);
        c.set(x, y, col);
      }
  }
}

// A forked stroke, jagged as lightning is, with a paler halo on the sky.
void PaintLightning(Canvas& c, const BackdropScene& s) {
  if (s.lightningX < 0) return;
  std::vector<std::pair<int, int>> bolt;
  double x = s.lightningX;
  for (int y = 74; y < kHorizon - 2; y += 3) {
    bolt.push_back({int(x), y});
    x += (Noise01(y, 0, s.seed + 77) - 0.5) * 7;
  }
  auto stroke = [&](const std::vector<std::pair<int, int>>& pts, Rgb8 core) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      auto [x1, y1] = pts[i];
      auto [x2, y2] = pts[i + 1];
      for (int k = 0; k <= 3; ++k) {
        int px = x1 + (x2 - x1) * k / 3, py = y1 + (y2 - y1) * k / 3;
        for (int dx = -2; dx <= 2; ++dx)
          c.set(px + dx, py, Mix(c.at(px + dx, py), {150, 146, 200}, dx == 0 ? 0 : 0.35));
        c.set(px, py, core);
      }
    }
  };
  // A branch splits off a third of the way down.
  std::vector<std::pair<int, int>> branch;
  double bx = bolt[bolt.size() / 3].first;
  for (int y = bolt[bolt.size() / 3].second; y < 132; y += 3) {
    branch.push_back({int(bx), y});
    bx += 2.5 + (Noise01(y, 1, s.seed + 78) - 0.5) * 5;
  }
  // Violet rather than white, so that white flak still shows on it.
  stroke(branch, {130, 124, 210});
  stroke(bolt, {150, 140, 240});
}

// Far palms: a leaning trunk and a crown of drooping fronds, a few pixels
// tall so that they read as distance against the settlements in front.
void PaintPalms(Canvas& c, const BackdropScene& s) {
  cairo_t* cr = c.cr();
  c.colour(s.palm);
  cairo_set_line_width(cr, 1);
  for (size_t i = 0; i < s.palms.size(); ++i) {
    double x = s.palms[i] + 0.5;
    double h = 9 + Noise01(int(i), 4, s.seed) * 8;
    double lean = (Noise01(int(i), 5, s.seed) - 0.5) * 6;
    double tx = x + lean, ty = kHorizon - h;
    cairo_move_to(cr, x, kHorizon);
    cairo_curve_to(cr, x, kHorizon - h * 0.5, tx - lean * 0.2, ty + h * 0.3, tx, ty);
    cairo_stroke(cr);
    // Three fronds a side, arching up and out, the lowest hanging down.
    for (int side : {-1, 1})
      for (double deg : {35.0, 8.0, -30.0}) {
        double a = deg * M_PI / 180;
        double len = 4.5 + Noise01(int(i), int(deg) + side * 7, s.seed) * 2.5;
        double ex = tx + side * len * std::cos(a), ey = ty - len * std::sin(a) + 1.5;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + side * len * 0.4, ty - 2.5, ex - side * 1, ey - 2, ex, ey);
        cairo_stroke(cr);
      }
  }
}

void PaintHills(Canvas& c, const BackdropScene& s) {
  if (s.hillHeight <= 0) return;
  for (int x = 0; x < 320; ++x) {
    // Two ranges: the far one paler, both low and worn as desert ridges are.
    double far = Fractal(x, 0, 90, 4, s.seed + 21);
    int topFar = kHorizon - 1 - int(far * s.hillHeight * 1.2);
    for (int y = std::max(0, topFar); y < kHorizon; ++y) c.set(x, y, s.hillFar);
    double near = Fractal(x, 5, 60, 4, s.seed + 22);
    int top = kHorizon - 1 - int(std::max(0.0, near - 0.35) * s.hillHeight * 1.5);
    for (int y = std::max(0, top); y < kHorizon; ++y) c.set(x, y, s.hill);
  }
}

// The ground from the horizon down. Rows 152..167 lie still and may carry
// soft dunes; rows 168..199 come in the Tank mission's four-row bands (each
// band scrolls at its own speed), so every band is textured on its own and
// repeats every 320 pixels.
void PaintGround(Canvas& c, const BackdropScene& s) {
  for (int y = kHorizon; y < 200; ++y) {
    double depth = double(y - kHorizon) / (199 - kHorizon);
    Rgb8 base = Mix(s.groundFar, s.groundNear, depth);
    bool scrolls = y >= kScrollTop;
    int band = scrolls ? (y - kScrollTop) / 4 : -1;
    double scale = 1 + depth * 3;  // nearer ground, larger grain
    for (int x = 0; x < 320; ++x) {
      double n;
      if (!scrolls) {
        // Long soft ripples of sand, lit from the left.
        n = Fractal(x, y * 5, 60, 3, s.seed + 31);
        double ripple = std::sin((x + n * 90) / 9.0 + y * 0.9);
        n = n * 0.7 + ripple * 0.12;
      } else {
        n = Fractal(x, band * 50 + (y % 4) * 3.0, 20 * scale, 3, s.seed + 40 + band, 320);
      }
      double t = n - 0.5;
      Rgb8 col = t > 0 ? Mix(base, s.groundLight, Clamp01(t * 1.6))
                       : Mix(base, s.groundDark, Clamp01(-t * 1.6));
      c.set(x, y, col);
    }
  }
  // Pebbles and stones: each wraps at the strip's edge so that the rows
  // stay seamless when they scroll, and none reaches across a band.
  for (int band = 0; band < 8; ++band) {
    int y0 = kScrollTop + band * 4;
    int count = 18 + band * 3;
    for (int i = 0; i < count; ++i) {
      uint32_t seed = s.seed + 500 + band * 97;
      int x = int(Noise01(i, 0, seed) * 320);
      int w = 1 + int(Noise01(i, 1, seed) * (1 + band * 0.8));
      int h = band < 3 ? 1 : 2;
      int y = y0 + int(Noise01(i, 2, seed) * (4 - h));
      double light = Noise01(i, 3, seed);
      Rgb8 body = Mix(s.stone, s.groundDark, 0.2 + light * 0.4);
      for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
          Rgb8 col = (dy == 0 && dx < w - 1) ? Mix(body, s.groundLight, 0.45) : body;
          c.set((x + dx) % 320, y + dy, col);
        }
      // Its shadow on the sand, to the right.
      if (y + h - 1 < y0 + 4)
        c.set((x + w) % 320, y + h - 1, Mix(c.at((x + w) % 320, y + h - 1), s.groundDark, 0.6));
    }
  }
  // Tracks of the vehicles that came this way: two ruts, each in one band
  // so that it slides as one, with tread marks every four pixels (which
  // divides the strip's width, so the wrap stays seamless).
  if (s.tracks)
    for (int rut : {kScrollTop + 13, kScrollTop + 22}) {
      for (int x = 0; x < 320; ++x) {
        double wear = ValueNoise(x, rut, 40, s.seed + 61, 320);
        if (wear < 0.3) continue;  // drifted over in places
        Rgb8 under = c.at(x, rut);
        c.set(x, rut, Mix(under, s.groundDark, 0.55));
        if (x % 4 == 0) c.set(x, rut + 1, Mix(c.at(x, rut + 1), s.groundDark, 0.4));
        else c.set(x, rut + 1, Mix(c.at(x, rut + 1), s.groundLight, 0.25));
      }
    }
  // A few tufts of dry grass on the still ground, where settlements leave
  // room for them.
  for (int i = 0; i < 22; ++i) {
    int x = int(Noise01(i, 7, s.seed) * 316) + 1;
    int y = kHorizon + 3 + int(Noise01(i, 8, s.seed) * 12);
    Rgb8 leaf = Mix(s.groundDark, {96, 92, 40}, 0.55);
    Rgb8 lit = Mix(leaf, s.groundLight, 0.35);
    int w = 2 + int(Noise01(i, 9, s.seed) * 3);
    for (int dx = 0; dx < w; ++dx) c.set(x + dx, y, leaf);
    for (int dx = 1; dx < w - 1 || dx == 1; ++dx) c.set(x + dx, y - 1, lit);
    c.set(x + w, y, Mix(c.at(x + w, y), s.groundDark, 0.5));  // its shadow
  }
}

}  // namespace

void PaintBackdropScene(Canvas& c, const BackdropScene& s) {
  PaintSky(c, s);
  PaintClouds(c, s);
  PaintPlumes(c, s);
  PaintLightning(c, s);
  PaintHills(c, s);
  PaintPalms(c, s);
  PaintGround(c, s);
}

QuantizeOptions BackdropOptions() {
  QuantizeOptions q;
  q.kind = PictureKind::Backdrop;
  // The ground keeps its runs; the sky gets the dither that hides banding.
  q.noDither = [](int, int y) { return y >= kHorizon; };
  return q;
}

namespace {

std::vector<BackdropScene> Scenes() {
  std::vector<BackdropScene> v(12);
  // 1: dusk, the sun going down behind the ridges.
  {
    BackdropScene& s = v[0];
    s.seed = 101;
    s.sky = {{0, {38, 28, 78}}, {0.35, {90, 48, 100}}, {0.7, {170, 72, 60}}, {1, {196, 100, 58}}};
    s.body = SkyBody::Sun;
    s.bodyX = 228, s.bodyY = 146, s.bodyR = 15, s.bodyColour = {232, 96, 60};
    s.glow = {214, 104, 56}, s.glowR = 50;
    s.cloudCover = 0.45, s.cloudTop = 60, s.cloudBottom = 118, s.cloudCell = 60, s.cloudSquash = 6;
    s.cloudLight = {196, 100, 74}, s.cloudDark = {86, 40, 76};
    s.hillHeight = 12, s.hill = {70, 34, 52}, s.hillFar = {128, 58, 72};
    s.groundFar = {150, 86, 58}, s.groundNear = {118, 68, 44};
    s.groundLight = {190, 120, 74}, s.groundDark = {80, 42, 34}, s.stone = {100, 64, 58};
  }
  // 2: a clear midday, sand bleached by the sun.
  {
    BackdropScene& s = v[1];
    s.seed = 202;
    s.sky = {{0, {64, 116, 192}}, {0.55, {84, 132, 200}}, {1, {100, 142, 196}}};
    s.body = SkyBody::Sun;
    s.bodyX = 262, s.bodyY = 26, s.bodyR = 9, s.bodyColour = {240, 180, 60};
    s.glow = {230, 176, 100}, s.glowR = 34;
    s.cloudCover = 0.45, s.cloudTop = 26, s.cloudBottom = 110, s.cloudCell = 34, s.cloudSquash = 2.2;
    s.cloudLight = {132, 144, 172}, s.cloudDark = {104, 122, 162};
    s.hillHeight = 7, s.hill = {196, 170, 128}, s.hillFar = {160, 170, 180};
    s.groundFar = {232, 204, 150}, s.groundNear = {212, 170, 108};
    s.groundLight = {246, 226, 178}, s.groundDark = {170, 128, 78}, s.stone = {150, 128, 104};
  }
  // 3: night. The loader dims the shared colours; the scene's own stay as
  // painted, so it is painted as night.
  {
    BackdropScene& s = v[2];
    s.seed = 303;
    s.sky = {{0, {4, 6, 20}}, {0.6, {12, 20, 48}}, {1, {34, 44, 78}}};
    s.body = SkyBody::Moon;
    s.bodyX = 244, s.bodyY = 34, s.bodyR = 10, s.bodyColour = {176, 162, 118};
    s.glow = {90, 100, 140}, s.glowR = 30;
    s.stars = 150;
    s.cloudCover = 0.22, s.cloudTop = 70, s.cloudBottom = 110, s.cloudCell = 50, s.cloudSquash = 6;
    s.cloudLight = {58, 64, 96}, s.cloudDark = {18, 22, 42};
    s.hillHeight = 9, s.hill = {14, 16, 30}, s.hillFar = {26, 30, 56};
    s.groundFar = {46, 50, 70}, s.groundNear = {36, 38, 54};
    s.groundLight = {70, 74, 96}, s.groundDark = {22, 22, 34}, s.stone = {60, 62, 78};
  }
  // 4: a sandstorm rolling in, its wall of dust billowing over the horizon.
  {
    BackdropScene& s = v[3];
    s.seed = 404;
    s.sky = {{0, {74, 66, 60}}, {0.5, {106, 90, 72}}, {1, {134, 110, 80}}};
    s.body = SkyBody::Sun;
    s.bodyX = 84, s.bodyY = 58, s.bodyR = 8, s.bodyColour = {236, 170, 90};
    s.glow = {200, 170, 120}, s.glowR = 30;
    s.cloudCover = 0.85, s.cloudTop = 56, s.cloudBottom = 190, s.cloudCell = 38, s.cloudSquash = 1.3;
    s.cloudLight = {136, 114, 86}, s.cloudDark = {78, 66, 56};
    s.hillHeight = 0;
    s.groundFar = {140, 112, 78}, s.groundNear = {120, 92, 62};
    s.groundLight = {158, 128, 92}, s.groundDark = {90, 66, 46}, s.stone = {118, 100, 84};
  }
  // 5: early morning, the sun just up over an oasis horizon.
  {
    BackdropScene& s = v[4];
    s.seed = 505;
    s.palms = {196, 203, 209, 214, 221, 232, 240};
    s.palm = {120, 128, 110};
    s.sky = {{0, {64, 116, 192}}, {0.6, {100, 136, 192}}, {0.88, {150, 124, 130}}, {1, {176, 124, 96}}};
    s.body = SkyBody::Sun;
    s.bodyX = 58, s.bodyY = 118, s.bodyR = 11, s.bodyColour = {255, 176, 80};
    s.glow = {200, 124, 80}, s.glowR = 52;
    s.cloudCover = 0.28, s.cloudTop = 14, s.cloudBottom = 60, s.cloudCell = 70, s.cloudSquash = 7;
    s.cloudLight = {140, 140, 156}, s.cloudDark = {120, 124, 150};
    s.hillHeight = 8, s.hill = {150, 136, 130}, s.hillFar = {176, 172, 184};
    s.groundFar = {226, 188, 136}, s.groundNear = {194, 150, 100};
    s.groundLight = {244, 214, 166}, s.groundDark = {150, 108, 70}, s.stone = {140, 118, 98};
  }
  // 6: hot afternoon, towering clouds over red dunes.
  {
    BackdropScene& s = v[5];
    s.seed = 606;
    s.sky = {{0, {36, 78, 164}}, {0.6, {64, 112, 184}}, {1, {84, 126, 184}}};
    s.body = SkyBody::None;
    s.cloudCover = 0.5, s.cloudTop = 20, s.cloudBottom = 96, s.cloudCell = 44, s.cloudSquash = 1.6;
    s.cloudLight = {176, 184, 200}, s.cloudDark = {112, 136, 178};
    s.hillHeight = 14, s.hill = {150, 92, 56}, s.hillFar = {148, 108, 88};
    s.groundFar = {164, 110, 66}, s.groundNear = {150, 98, 58};
    s.groundLight = {182, 126, 78}, s.groundDark = {112, 70, 40}, s.stone = {140, 104, 84};
  }
  // 7: the oil fields burning, black smoke across a dim sky.
  {
    BackdropScene& s = v[6];
    s.seed = 707;
    s.sky = {{0, {26, 22, 24}}, {0.55, {70, 54, 48}}, {1, {160, 96, 56}}};
    s.body = SkyBody::None;
    s.plumes = {18, 104, 176, 262};
    s.smoke = {34, 28, 26}, s.flame = {228, 116, 28};
    s.hillHeight = 5, s.hill = {56, 40, 32}, s.hillFar = {100, 66, 46};
    s.groundFar = {116, 86, 62}, s.groundNear = {84, 62, 46};
    s.groundLight = {140, 108, 78}, s.groundDark = {52, 38, 30}, s.stone = {90, 76, 68};
  }
  // 8: a storm rolling in, the last light low under the clouds.
  {
    BackdropScene& s = v[7];
    s.seed = 808;
    s.lightningX = 212;
    s.sky = {{0, {40, 46, 60}}, {0.7, {70, 78, 90}}, {0.9, {112, 110, 104}}, {1, {134, 120, 96}}};
    s.body = SkyBody::None;
    s.cloudCover = 0.85, s.cloudTop = 0, s.cloudBottom = 126, s.cloudCell = 48, s.cloudSquash = 2.4;
    s.cloudLight = {118, 124, 136}, s.cloudDark = {32, 36, 48};
    s.hillHeight = 10, s.hill = {52, 54, 60}, s.hillFar = {96, 98, 104};
    s.groundFar = {128, 108, 80}, s.groundNear = {104, 88, 64};
    s.groundLight = {150, 130, 96}, s.groundDark = {74, 62, 48}, s.stone = {104, 96, 88};
  }
  // 9..12: the Combat mission's, plain skies over plain ground until its
  // own battlefields are drawn.
  for (int i = 8; i < 12; ++i) {
    BackdropScene& s = v[i];
    s = v[i - 7];
    s.seed = 900 + i;
    s.plumes.clear();
  }
  return v;
}

}  // namespace

const BackdropScene& StockBackdropScene(int number) {
  static const std::vector<BackdropScene> scenes = Scenes();
  return scenes[number - 1];
}

Picture MakeBackdrop(int number) {
  if (number >= 9) return CombatBackdrop(number);  // the Combat battlefields
  Canvas c;
  PaintBackdropScene(c, StockBackdropScene(number));
  Picture p = FitCanvas(c, BackdropOptions(), kBackdropLengths[number],
                        "backdrop " + std::to_string(number));
  // The loader dims the shared entries at night but not the truck's; the
  // picture dims them itself, so that the truck sinks into the dark with
  // the player's tank. Its white light stays white.
  if (number == kNightBackdrop)
    for (int i = pal::kTruckFirst; i < pal::kLight; ++i) p.palette[i] = DimmedAtNight(p.palette[i]);
  return p;
}

Bytes MakeTrvbDat() {
  Bytes out;
  for (int n = 1; n <= 12; ++n) {
    Bytes entry = EncodePcx(MakeBackdrop(n), kBackdropLengths[n], "backdrop " + std::to_string(n));
    out.insert(out.end(), entry.begin(), entry.end());
  }
  return out;
}

// Backdrops 9..12: the Combat mission's four battlefields, one per target
// layout. Every window, doorway and the foxhole is painted where the
// layout table puts the sniper's images, with its dark inside where
// InOpening says, because those images are cut from these pixels.
//
// The gun sight is white and goes anywhere above the strip, so nothing
// there comes near white: the scenes are lit low, late in the day, and a
// last pass holds every colour above row 118 below a brightness limit.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "backdrops.h"
#include "combat_art.h"
#include "draw.h"
#include "missions/combat/combat_data.h"

using combat::Layouts;
using combat::TargetDoorway;
using combat::TargetFoxhole;
using combat::TargetWindow;

namespace {

constexpr int kField = combat::kFieldTop;      // 116
constexpr int kStatus = combat::kStatusTop;    // 176
// The brightest a colour may be where the sight goes (weighted 3:6:1, as
// 8-bit components): well below white's 2550.
constexpr int kSightLimit = 1640;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

void Fill(Canvas& c, int x0, int y0, int x1, int y1, Rgb8 col) {
  if (x1 < x0 || y1 < y0) return;
  c.fill(x0, y0, x1 - x0 + 1, y1 - y0 + 1, col);
}

// Multiplies a rectangle's colours: shadows cast by eaves, sills, awnings.
void Darken(Canvas& c, int x0, int y0, int x1, int y1, double f) {
  for (int y = std::max(0, y0); y <= std::min(199, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(319, x1); ++x) c.set(x, y, Shade(c.at(x, y), f));
}

// Plaster or mud render: broad blotches of three tones, so the runs stay
// long, a few pocks and, where asked, bare brick showing through.
void Plaster(Canvas& c, int x0, int y0, int x1, int y1, Rgb8 base, uint32_t seed,
             double blotch = 1.0) {
  Rgb8 light = Shade(base, 1.045), dark = Shade(base, 0.93);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double n = Fractal(x, y * 1.6, 26, 2, seed);
      Rgb8 col = base;
      if (n < 0.5 - 0.13 * blotch) col = dark;
      else if (n > 0.5 + 0.15 * blotch) col = light;
      double s = Noise01(x, y, seed + 3);
      if (s < 0.006) col = Shade(base, 0.72);       // a pock
      else if (s > 0.996) col = Shade(base, 1.12);  // a chip of fresh render
      c.set(x, y, col);
    }
}

// Rain and soot streaks running down from a sill or a spout.
void Streak(Canvas& c, int x, int y0, int len, double f, uint32_t seed) {
  for (int y = y0; y < y0 + len; ++y) {
    double t = double(y - y0) / len;
    if (Noise01(x, y, seed) < t * 0.7) continue;
    c.set(x, y, Shade(c.at(x, y), f + (1 - f) * t));
  }
}

// Where the render has fallen away: a ragged patch of brick courses.
void BareBricks(Canvas& c, int cx, int cy, int rx, int ry, Rgb8 brick, uint32_t seed) {
  Rgb8 mortar = Shade(brick, 0.72), edge = Shade(c.at(cx, cy), 0.8);
  for (int y = cy - ry - 1; y <= cy + ry + 1; ++y)
    for (int x = cx - rx - 1; x <= cx + rx + 1; ++x) {
      double d = std::hypot(double(x - cx) / rx, double(y - cy) / ry) +
                 (ValueNoise(x, y, 3, seed) - 0.5) * 0.5;
      if (d > 1.15) continue;
      if (d > 0.95) {
        if (y > cy) c.set(x, y, edge);  // the render's broken lip, in shade below
        continue;
      }
      int row = (y - cy + 40) / 3, col = (x - cx + 40 + (row % 2) * 3) / 6;
      bool joint = (y - cy + 40) % 3 == 0 || (x - cx + 40 + (row % 2) * 3) % 6 == 0;
      Rgb8 b = Shade(brick, 0.92 + Noise01(col, row, seed) * 0.16);
      c.set(x, y, joint ? mortar : b);
    }
}

// Rubble and litter of the fighting on the open ground: broken brick,
// stones, spent brass, each with its shadow to the right.
void Debris(Canvas& c, int top, Rgb8 brick, Rgb8 dark, uint32_t seed, int count) {
  for (int i = 0; i < count; ++i) {
    int y = top + 6 + int(Noise01(i, 11, seed) * (kStatus - top - 9));
    int x = int(Noise01(i, 12, seed) * 316);
    double depth = double(y - top) / (kStatus - top);
    double kind = Noise01(i, 13, seed);
    int w = 2 + int(depth * 3 * Noise01(i, 14, seed));
    if (kind < 0.45) {  // a brickbat
      Fill(c, x, y, x + w, y + 1, brick);
      Fill(c, x, y, x + w, y, Shade(brick, 1.15));
    } else if (kind < 0.9) {  // a stone
      Fill(c, x, y, x + w - 1, y + 1, Rgb8{128, 120, 108});
      c.set(x, y, {150, 142, 128});
    } else {  // brass
      c.set(x, y, {150, 124, 56});
      continue;
    }
    Fill(c, x + w + 1, y + 1, x + w + 1, y + 1, Mix(c.at(x + w + 1, y + 1), dark, 0.7));
  }
}

// Bullet pocks and shell scars: the town has been fought over.
void Scars(Canvas& c, int x0, int y0, int x1, int y1, int count, uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    int x = x0 + int(Noise01(i, 1, seed) * (x1 - x0));
    int y = y0 + int(Noise01(i, 2, seed) * (y1 - y0));
    Rgb8 under = c.at(x, y);
    c.set(x, y, Shade(under, 0.45));
    c.set(x + 1, y, Shade(under, 0.7));
    c.set(x, y + 1, Shade(under, 1.12));
    if (Noise01(i, 3, seed) > 0.8) {  // a bigger bite with its rim
      c.set(x - 1, y, Shade(under, 0.6));
      c.set(x, y - 1, Shade(under, 0.6));
      c.set(x - 1, y - 1, Shade(under, 0.78));
      c.set(x + 1, y + 1, Shade(under, 1.1));
    }
  }
}

// The inside of an opening: a dim room, darkest under the lintel. Painted
// through the layout's own mask so the images fit it exactly.
void Inside(Canvas& c, int layout, int kind, int ox, int oy, int w, int h, Rgb8 top,
            Rgb8 bottom) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (InOpening(layout, kind, x, y)) {
        double t = Clamp01(double(y) / (h - 1));
        // Three bands of gloom, the floor of the room catching a little light.
        Rgb8 col = t < 0.4 ? top : t < 0.8 ? Mix(top, bottom, 0.5) : bottom;
        c.set(ox + x, oy + y, col);
      }
}

// Sandbags stacked across the foot of a doorway the snipers hold: two
// courses, lit on top, each bag with its seams.
void DoorSandbags(Canvas& c, int x0, int y0, int w, int h) {
  for (int j = 0; j < h; ++j) {
    int course = j / 3, in = j % 3;
    int off = (course % 2) * 3;
    for (int i = 0; i < w; ++i) {
      bool seam = (i + off) % 6 == 5;
      Rgb8 col = in == 0 ? Rgb8{176, 156, 112} : in == 1 ? Rgb8{150, 130, 92} : Rgb8{112, 96, 68};
      if (seam) col = {100, 86, 62};
      c.set(x0 + i, y0 + j, col);
    }
  }
}

template <typename F>
void ForTargets(int layout, int kind, F f) {
  const combat::LayoutRecord& l = Layouts[layout];
  for (int t = 0; t < l.targetCount; ++t)
    if (l.targets[t].kind == kind) f(l.targets[t].x, l.targets[t].y, l.shape[kind]);
}

// --- Sky, far town, ground ---------------------------------------------------

void Sky(Canvas& c, int bottom, const std::vector<ColourStop>& stops) {
  VerticalGradient(c, 0, bottom, stops);
}

// Far roofs, domes and minarets in the haze along the skyline.
void FarTown(Canvas& c, int base, Rgb8 haze, uint32_t seed, int domes, int minarets) {
  for (int x = 0; x < 320; ++x) {
    double n = Fractal(x, 0, 24, 2, seed);
    int top = base - 6 - int(n * 14);
    if (int(Noise01(x / 9, 0, seed) * 10) == 3) top -= 5;  // a taller block
    Fill(c, x, top, x, base, haze);
  }
  cairo_t* cr = c.cr();
  for (int i = 0; i < domes; ++i) {
    double x = 20 + Noise01(i, 5, seed) * 280, r = 6 + Noise01(i, 6, seed) * 7;
    c.colour(Shade(haze, 1.04));
    cairo_arc(cr, x, base - 16, r, M_PI, 2 * M_PI);
    cairo_fill(cr);
    Fill(c, int(x - r), base - 16, int(x + r), base, Shade(haze, 1.04));
    Fill(c, int(x), int(base - 16 - r - 3), int(x), int(base - 16 - r), Shade(haze, 0.9));
  }
  for (int i = 0; i < minarets; ++i) {
    int x = 30 + int(Noise01(i, 7, seed) * 260);
    int top = base - 44 - int(Noise01(i, 8, seed) * 14);
    Fill(c, x, top, x + 3, base, Shade(haze, 0.97));
    Fill(c, x - 1, top + 8, x + 4, top + 10, Shade(haze, 0.93));  // the balcony
    Fill(c, x + 1, top - 4, x + 2, top - 1, Shade(haze, 0.97));
    c.set(x + 1, top - 5, Shade(haze, 0.9));
  }
}

// The open ground from the buildings' feet to the status line: packed
// earth and gravel, dusty tracks along the lanes, a few stones and scars.
struct GroundColours {
  Rgb8 far, near, light, dark, stone;
};

void Ground(Canvas& c, int top, const GroundColours& g, uint32_t seed) {
  for (int y = top; y < kStatus; ++y) {
    double depth = double(y - top) / (kStatus - 1 - top);
    Rgb8 base = Mix(g.far, g.near, depth);
    double cell = 10 + depth * 26;
    for (int x = 0; x < 320; ++x) {
      double n = Fractal(x, y * (3.2 - depth * 1.6), cell, 3, seed);
      Rgb8 col = base;
      if (n > 0.63) col = Mix(base, g.light, 0.4);
      else if (n < 0.37) col = Mix(base, g.dark, 0.35);
      double s = Noise01(x, y, seed + 9);
      if (s < 0.006 + depth * 0.008) col = Mix(base, g.dark, 0.8);
      else if (s > 0.995) col = Mix(base, g.light, 0.9);
      c.set(x, y, col);
    }
  }
  // Stones, larger nearer, each with its shadow to the right.
  for (int i = 0; i < 70; ++i) {
    int y = top + 4 + int(Noise01(i, 1, seed) * (kStatus - top - 7));
    double depth = double(y - top) / (kStatus - top);
    int x = int(Noise01(i, 2, seed) * 318);
    int w = 1 + int(Noise01(i, 3, seed) * (1 + depth * 4));
    int h = depth > 0.5 ? 2 : 1;
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx)
        c.set(x + dx, y + dy, dy == 0 ? Mix(g.stone, g.light, 0.4) : g.stone);
    Fill(c, x + w, y + h - 1, x + w + 1, y + h - 1, Mix(c.at(x + w, y + h), g.dark, 0.7));
  }
  // Scrub: dry tufts, only on the far ground where nobody treads.
  for (int i = 0; i < 16; ++i) {
    int x = int(Noise01(i, 4, seed) * 314) + 2;
    int y = top + 2 + int(Noise01(i, 5, seed) * 14);
    Rgb8 leaf{78, 74, 40};
    for (int dx = -2; dx <= 2; ++dx) c.set(x + dx, y, leaf);
    c.set(x - 1, y - 1, Shade(leaf, 1.2));
    c.set(x + 1, y - 1, Shade(leaf, 1.2));
    c.set(x, y - 2, Shade(leaf, 1.3));
    Fill(c, x + 3, y, x + 4, y, Mix(c.at(x + 3, y), g.dark, 0.6));
  }
  // Worn paths where the lanes run: the earth a shade lighter and smoother.
  for (int lane : {149, 160, 172})
    for (int y = lane - 2; y <= lane + 1; ++y)
      for (int x = 0; x < 320; ++x) {
        double wear = ValueNoise(x, lane, 30, seed + lane);
        if (wear < 0.45) continue;
        Rgb8 under = c.at(x, y);
        c.set(x, y, Mix(under, g.light, (y == lane - 2 || y == lane + 1) ? 0.1 : 0.2));
      }
}

// A shell crater: a dark bowl with a lit far rim and a spray of earth.
void Crater(Canvas& c, int cx, int cy, int rx, const GroundColours& g) {
  int ry = std::max(1, rx / 3);
  for (int y = cy - ry - 1; y <= cy + ry + 1; ++y)
    for (int x = cx - rx - 2; x <= cx + rx + 2; ++x) {
      double d = std::hypot(double(x - cx) / rx, double(y - cy) / ry);
      if (d < 0.8) c.set(x, y, Mix(g.dark, Shade(g.dark, 0.7), y < cy ? 0.7 : 0.2));
      else if (d < 1.15 && y <= cy) c.set(x, y, Mix(c.at(x, y), g.light, 0.6));
      else if (d < 1.25 && y > cy) c.set(x, y, Mix(c.at(x, y), g.dark, 0.4));
    }
}

// Holds everything where the sight goes below the brightness limit, the
// hue kept.
void KeepDarkerThanTheSight(Canvas& c) {
  for (int y = 0; y < 119; ++y)
    for (int x = 0; x < 320; ++x) {
      Rgb8 v = c.at(x, y);
      int l = 3 * v.r + 6 * v.g + v.b;
      if (l > kSightLimit) c.set(x, y, Shade(v, double(kSightLimit) / l));
    }
}

// --- Backdrop 9: a walled town ------------------------------------------------

// Mud-brick houses built into the old town wall, a round tower at the
// west end, a minaret behind. Late afternoon, light from the left.
void PaintWalledTown(Canvas& c) {
  Sky(c, 60, {{0, {48, 58, 94}}, {0.45, {96, 98, 126}}, {1, {170, 136, 112}}});
  FarTown(c, 44, {112, 100, 108}, 91, 4, 2);
  const Rgb8 mud{166, 128, 88}, mudSide{120, 88, 60};
  // The town wall behind and between the houses, crenellated.
  Plaster(c, 0, 40, 319, kField - 1, Shade(mud, 0.88), 901);
  for (int x = 0; x < 320; x += 10) Fill(c, x, 34, x + 5, 39, Shade(mud, 0.88));
  Darken(c, 0, 40, 319, 41, 0.8);
  // The round tower at the west end, wider at its foot.
  for (int y = 8; y < kField; ++y) {
    double t = double(y - 8) / (kField - 8);
    int half = 22 + int(t * 4);
    for (int x = 27 - half; x <= 27 + half; ++x) {
      double u = double(x - (27 - half)) / (2 * half);  // 0 west .. 1 east
      double lit = 1.12 - u * 0.5;
      Rgb8 col = Shade(mud, lit);
      double n = Fractal(x, y * 1.5, 12, 2, 905);
      if (n > 0.64) col = Shade(col, 1.06);
      else if (n < 0.36) col = Shade(col, 0.92);
      if ((y - 8) % 7 == 0 && Noise01(x / 5, y, 906) > 0.4) col = Shade(col, 0.88);
      c.set(x, y, col);
    }
  }
  for (int x = 4; x < 52; x += 8) Fill(c, x, 2, x + 4, 7, Shade(mud, 1.1 - (x - 4) / 100.0));
  Darken(c, 4, 8, 50, 9, 0.78);
  // Arrow slits in the tower.
  for (int y : {26, 62}) {
    Fill(c, 22, y, 24, y + 9, {30, 22, 18});
    Fill(c, 23, y - 1, 23, y + 10, {30, 22, 18});
  }
  // House A: two floors, three windows each, a flat roof with a parapet.
  Plaster(c, 56, 30, 206, kField - 1, mud, 910);
  Fill(c, 54, 25, 208, 29, Shade(mud, 1.08));
  for (int x = 56; x < 206; x += 12) Fill(c, x, 21, x + 6, 24, Shade(mud, 1.08));
  Darken(c, 56, 30, 206, 31, 0.8);
  // Roof beams poking out under the parapet, and the floor between.
  for (int x = 60; x < 204; x += 11) {
    Fill(c, x, 33, x + 2, 34, {84, 58, 36});
    Fill(c, x + 1, 35, x + 3, 35, Shade(mud, 0.82));
  }
  Fill(c, 56, 74, 206, 76, Shade(mud, 1.06));
  Darken(c, 56, 77, 206, 77, 0.82);
  // Its east face, in shade, seen a little from the side.
  Plaster(c, 207, 32, 214, kField - 1, mudSide, 911);
  // House B: taller, with a wooden balcony screen between its floors.
  Plaster(c, 222, 32, 314, kField - 1, Shade(mud, 1.03), 920);
  Fill(c, 220, 27, 316, 31, Shade(mud, 1.1));
  for (int x = 222; x < 314; x += 12) Fill(c, x, 23, x + 6, 26, Shade(mud, 1.1));
  Darken(c, 222, 32, 314, 33, 0.8);
  Fill(c, 222, 76, 314, 78, Shade(mud, 1.08));
  Darken(c, 222, 79, 314, 79, 0.82);
  Plaster(c, 315, 34, 319, kField - 1, mudSide, 921);
  // Stone footings along the houses.
  Fill(c, 56, 110, 206, kField - 1, {120, 104, 84});
  Fill(c, 222, 110, 314, kField - 1, {120, 104, 84});
  Fill(c, 56, 110, 206, 110, {150, 132, 106});
  Fill(c, 222, 110, 314, 110, {150, 132, 106});
  for (int x = 60; x < 314; x += 9) Fill(c, x, 111, x, kField - 1, {96, 82, 66});
  // Between the houses, the lower wall with a palm behind it.
  cairo_t* cr = c.cr();
  c.colour({62, 70, 44});
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 214, 40);
  cairo_curve_to(cr, 216, 30, 218, 22, 216, 12);
  cairo_stroke(cr);
  for (int k = 0; k < 7; ++k) {
    double a = -2.9 + k * 0.45;
    c.colour(k % 2 ? Rgb8{58, 76, 40} : Rgb8{74, 92, 48});
    cairo_move_to(cr, 216, 12);
    cairo_curve_to(cr, 216 + std::cos(a) * 8, 12 + std::sin(a) * 8 - 3,
                   216 + std::cos(a) * 13, 12 + std::sin(a) * 6, 216 + std::cos(a) * 15,
                   12 + std::sin(a) * 5 + 6);
    cairo_stroke(cr);
  }
  // Windows: pointed arches in deep reveals, a wooden lintel, a stone sill.
  ForTargets(1, TargetWindow, [&](int x, int y, const combat::TargetShape& s) {
    // A band of smooth render frames each window, the same on both houses.
    Fill(c, x, y, x + s.width - 1, y + s.height - 1, Shade(mud, 1.04));
    Fill(c, x + 1, y + 1, x + s.width - 2, y + s.height - 2, Shade(mud, 0.7));
    Fill(c, x + 2, y + 19, x + 15, y + 19, {196, 160, 112});
    Fill(c, x + 1, y + 20, x + 16, y + 20, Shade(mud, 0.62));
    Fill(c, x + 3, y + 1, x + 14, y + 1, {92, 62, 38});
    Inside(c, 1, TargetWindow, x, y, s.width, s.height, {22, 16, 14}, {44, 32, 26});
    // The reveal's lit left cheek.
    for (int j = 4; j <= 18; ++j) c.set(x + 2, y + j, Shade(mud, 0.82));
    Streak(c, x + 5, y + 21, 10, 0.84, x * 7 + y);
    Streak(c, x + 12, y + 21, 6, 0.88, x * 5 + y);
    // Shutters folded back against the wall.
    for (int side : {-1, 1}) {
      int sx = side < 0 ? x - 4 : x + s.width;
      if (sx < 0 || sx + 3 > 319) continue;
      Fill(c, sx, y + 3, sx + 3, y + 18, {92, 74, 54});
      for (int j = y + 4; j <= y + 17; j += 2) Fill(c, sx, j, sx + 3, j, {70, 56, 42});
      Fill(c, side < 0 ? sx : sx + 3, y + 3, side < 0 ? sx : sx + 3, y + 18, {56, 44, 34});
    }
  });
  // The doorway: a round-arched gate in a carved stone surround, two steps.
  ForTargets(1, TargetDoorway, [&](int x, int y, const combat::TargetShape& s) {
    for (int j = 0; j < s.height; ++j)
      for (int i = 3; i < s.width - 3; ++i) {
        double d = std::hypot(i - 16.0, (j - 9.0) * 1.1);
        if (j < 9 && d > 11) continue;
        c.set(x + i, y + j, ((i + j) % 5 == 0) ? Rgb8{150, 128, 100} : Rgb8{172, 148, 114});
      }
    Inside(c, 1, TargetDoorway, x, y, s.width, s.height, {20, 14, 12}, {40, 30, 24});
    DoorSandbags(c, x + 9, y + 15, 15, 4);
    Fill(c, x + 7, y + s.height - 1, x + 25, y + s.height - 1, {128, 108, 84});
  });
  for (auto [bx, by] : {std::pair{150, 36}, {196, 94}, {300, 58}, {34, 88}, {262, 104}})
    BareBricks(c, bx, by, 6, 4, {132, 86, 58}, 950 + bx);
  Scars(c, 56, 30, 206, 112, 46, 930);
  Scars(c, 222, 34, 314, 112, 30, 931);
  Scars(c, 0, 44, 50, 112, 10, 932);
  // A shell hole in house A's wall, bricks showing.
  for (int j = 0; j < 9; ++j)
    for (int i = 0; i < 14; ++i) {
      double d = std::hypot((i - 7) / 7.0, (j - 4) / 4.5);
      if (d > 1) continue;
      int x = 98 + i, y = 60 + j;
      Rgb8 brick = ((j % 3 == 0) || ((i + (j / 3) * 3) % 6 == 0)) ? Rgb8{88, 64, 44}
                                                                   : Rgb8{130, 82, 56};
      c.set(x, y, d > 0.8 ? Shade(mud, 0.7) : d < 0.42 ? Rgb8{34, 24, 20} : brick);
    }
  // Water spouts on the parapets, with their stains.
  for (int x : {92, 160, 250, 300}) {
    int y = x > 215 ? 31 : 29;
    Fill(c, x, y, x + 4, y + 1, {84, 58, 36});
    Streak(c, x + 3, y + 2, 26, 0.82, x);
  }
  // A string of electric cable sagging from the tower to house B.
  for (int x = 48; x < 224; ++x) {
    double t = (x - 48) / 176.0;
    int y = int(30 + std::sin(t * M_PI) * 9);
    if (x > 56 && x < 206 && y > 24) c.set(x, y, {40, 30, 24});
    else c.set(x, y, {40, 32, 28});
  }
  GroundColours g{{130, 114, 92}, {102, 88, 70}, {150, 134, 108}, {76, 64, 50}, {124, 116, 104}};
  Ground(c, kField, g, 940);
  // The wall's foot: a band of shadow and spilled rubble along it.
  Darken(c, 0, kField, 319, kField, 0.72);
  Darken(c, 0, kField + 1, 319, kField + 1, 0.86);
  Crater(c, 40, 164, 9, g);
  Crater(c, 232, 139, 6, g);
  Debris(c, kField, {132, 86, 58}, g.dark, 960, 60);
}

// --- Backdrop 10: a market street ---------------------------------------------

void PaintMarketStreet(Canvas& c) {
  Sky(c, 30, {{0, {60, 74, 110}}, {1, {132, 122, 126}}});
  FarTown(c, 18, {120, 114, 120}, 92, 1, 1);
  const Rgb8 wall{154, 136, 108};
  // The shop-houses, three floors, each bay its own render.
  struct Bay {
    int x0, x1;
    Rgb8 colour;
  };
  const Bay bays[] = {{0, 36, {128, 104, 84}},  {37, 123, wall},
                      {124, 167, {146, 118, 92}}, {168, 211, {160, 140, 104}},
                      {212, 258, {138, 128, 112}}, {259, 319, {118, 96, 78}}};
  int seed = 1000;
  for (const Bay& b : bays) Plaster(c, b.x0, 6, b.x1, kField - 1, b.colour, seed++, 0.8);
  // Roof line: the last bay stands taller with a stepped parapet.
  Fill(c, 0, 0, 258, 5, {72, 80, 108});
  Sky(c, 0, {{0, {60, 74, 110}}});
  VerticalGradient(c, 0, 5, {{0, {96, 98, 120}}, {1, {122, 116, 122}}});
  Fill(c, 30, 5, 258, 8, Shade(wall, 1.08));
  Darken(c, 30, 9, 258, 10, 0.8);
  Fill(c, 259, 0, 319, 3, {118, 96, 78});
  // String courses between the floors.
  for (int y : {46, 82}) {
    Fill(c, 30, y, 258, y + 2, Shade(wall, 1.08));
    Darken(c, 30, y + 3, 258, y + 3, 0.8);
  }
  // Windows: plain openings with a lintel and a little iron balcony rail.
  ForTargets(2, TargetWindow, [&](int x, int y, const combat::TargetShape& s) {
    // Every bay's windows have the same stone surround.
    Fill(c, x, y, x + s.width - 1, y + s.height - 1, {160, 146, 120});
    Fill(c, x, y + s.height, x + s.width - 1, y + s.height, {110, 98, 82});
    Fill(c, x + 3, y + 2, x + 21, y + 3, {100, 84, 70});
    Fill(c, x + 4, y + 4, x + 20, y + 4, Shade(wall, 0.6));
    Inside(c, 2, TargetWindow, x, y, s.width, s.height, {20, 16, 18}, {42, 34, 32});
    Fill(c, x + 3, y + 18, x + 21, y + 18, {176, 160, 130});
    Fill(c, x + 2, y + 19, x + 22, y + 19, Shade(wall, 0.7));
    // Shutters: green on some, blue on others.
    Rgb8 sh = (x / 44) % 2 ? Rgb8{56, 86, 74} : Rgb8{58, 74, 104};
    for (int sx : {x - 4, x + s.width})
      if (sx >= 0 && sx + 3 <= 319) {
        Fill(c, sx, y + 4, sx + 3, y + 17, sh);
        for (int j = y + 5; j <= y + 16; j += 2) Fill(c, sx, j, sx + 3, j, Shade(sh, 0.78));
      }
    Streak(c, x + 8, y + 20, 8, 0.86, x + y);
  });
  // The ground floor: shop fronts under striped awnings.
  Darken(c, 30, 84, 258, kField - 1, 0.92);
  auto awning = [&](int x0, int x1, int y, Rgb8 a, Rgb8 b) {
    for (int j = 0; j < 6; ++j)
      for (int x = x0 - j / 2; x <= x1 + j / 2; ++x)
        c.set(x, y + j, ((x - x0) / 5) % 2 ? a : b);
    for (int x = x0 - 3; x <= x1 + 3; x += 2) c.set(x, y + 6, ((x - x0) / 5) % 2 ? a : b);
    Darken(c, x0 - 2, y + 7, x1 + 2, y + 10, 0.7);
  };
  // The doorway's shop: dark inside, sacks and crates at its sides.
  ForTargets(2, TargetDoorway, [&](int x, int y, const combat::TargetShape& s) {
    Fill(c, x + 6, y, x + 34, y + 1, {96, 80, 66});
    Fill(c, x + 6, y + 2, x + 7, y + s.height - 1, {118, 100, 82});
    Fill(c, x + 33, y + 2, x + 34, y + s.height - 1, {96, 80, 66});
    Inside(c, 2, TargetDoorway, x, y, s.width, s.height, {18, 14, 14}, {38, 30, 28});
    DoorSandbags(c, x + 9, y + 18, 23, 6);
    // Sacks of grain outside the door.
    for (int k = 0; k < 3; ++k) {
      int sx = x + 1 + k * 2, sy = y + 17 + (k % 2) * 2;
      Fill(c, sx, sy, sx + 4, y + 24, {150, 128, 92});
      Fill(c, sx + 4, sy + 1, sx + 4, y + 24, {112, 94, 68});
      c.set(sx + 2, sy - 1, {150, 128, 92});
    }
  });
  awning(74, 110, 84, {150, 52, 40}, {176, 162, 130});
  // A shuttered shop, its corrugated steel pulled down.
  Fill(c, 134, 92, 160, kField - 1, {96, 100, 104});
  for (int y = 93; y < kField; y += 2) Fill(c, 134, y, 160, y, {76, 80, 86});
  Fill(c, 133, 90, 161, 91, {70, 66, 62});
  for (int k = 0; k < 8; ++k) c.set(136 + k * 3, 100 + (k * 5) % 12, {52, 50, 50});  // holes
  // The fruit stall: an awning, a trestle of crates.
  awning(182, 246, 84, {52, 96, 70}, {176, 162, 130});
  Fill(c, 184, 96, 244, kField - 1, {44, 36, 32});
  for (int k = 0; k < 6; ++k) {
    int cx = 186 + k * 10;
    Fill(c, cx, 104, cx + 8, 111, {118, 86, 54});
    Fill(c, cx, 104, cx + 8, 104, {140, 106, 66});
    Fill(c, cx + 8, 105, cx + 8, 111, {86, 62, 40});
    Rgb8 fruit = k % 3 == 0 ? Rgb8{176, 110, 36} : k % 3 == 1 ? Rgb8{150, 146, 52} : Rgb8{148, 56, 36};
    for (int i = 0; i < 4; ++i) Fill(c, cx + 1 + i * 2, 102, cx + 2 + i * 2, 103, fruit);
  }
  Fill(c, 184, 112, 244, 115, {72, 54, 38});
  // Far left: a rug hung out to sell.
  Fill(c, 6, 88, 26, 112, {118, 40, 36});
  Fill(c, 8, 90, 24, 110, {140, 60, 40});
  for (int j = 92; j < 110; j += 4) Fill(c, 10, j, 22, j + 1, {60, 52, 86});
  Fill(c, 14, 94, 18, 106, {172, 136, 72});
  for (int x = 6; x <= 26; x += 2) c.set(x, 113, {150, 130, 100});
  // The tall bay on the right: a balcony and a painted sign.
  Fill(c, 262, 24, 316, 40, {92, 86, 80});
  Fill(c, 264, 26, 314, 38, {48, 62, 96});
  for (int x = 268; x < 312; x += 6) Fill(c, x, 30, x + 3, 33, {168, 150, 100});
  Fill(c, 268, 64, 312, 70, {66, 52, 44});
  for (int x = 268; x <= 312; x += 4) Fill(c, x, 56, x, 64, {58, 46, 40});
  Fill(c, 268, 55, 312, 56, {70, 56, 46});
  // Its garage, the steel door pulled down and padlocked.
  Fill(c, 272, 86, 300, kField - 1, {84, 88, 96});
  for (int y = 88; y < kField; y += 3) Fill(c, 272, y, 300, y, {64, 68, 76});
  Fill(c, 285, 110, 287, 112, {150, 130, 60});
  Fill(c, 270, 84, 302, 85, {98, 82, 66});
  // The west bay: a window shuttered for good, boards nailed across.
  Fill(c, 8, 28, 28, 50, {96, 80, 66});
  Fill(c, 10, 30, 26, 48, {80, 70, 52});
  for (int x = 12; x < 26; x += 3) Fill(c, x, 30, x, 48, {64, 56, 42});
  for (int k = 0; k < 17; ++k) c.set(10 + k, 31 + k, {112, 92, 60});
  for (int k = 0; k < 17; ++k) c.set(10 + k, 32 + k, {112, 92, 60});
  // Aerials on the roofs against the sky.
  for (int x : {52, 118, 196, 240}) {
    Fill(c, x, 0, x, 5, {50, 48, 56});
    Fill(c, x - 3, 1, x + 3, 1, {50, 48, 56});
    Fill(c, x - 2, 3, x + 2, 3, {50, 48, 56});
  }
  // A bullet-riddled car parked at the kerb, far right.
  for (auto [bx, by] : {std::pair{118, 60}, {170, 30}, {250, 70}, {20, 70}, {286, 100}})
    BareBricks(c, bx, by, 5, 4, {140, 84, 60}, 1050 + bx);
  Scars(c, 30, 10, 258, 112, 70, 1030);
  Scars(c, 259, 6, 319, 112, 20, 1031);
  // Cables and a street lamp bracket.
  for (int x = 0; x < 320; ++x) c.set(x, 12 + int(std::sin(x / 320.0 * M_PI) * 6), {44, 40, 44});
  // The street: old asphalt, patched and dusty.
  GroundColours g{{116, 110, 102}, {88, 84, 80}, {134, 128, 118}, {64, 62, 60}, {128, 120, 110}};
  Ground(c, kField, g, 1040);
  for (int i = 0; i < 6; ++i) {  // patches of newer tar
    int px = int(Noise01(i, 1, 1045) * 280), py = 124 + int(Noise01(i, 2, 1045) * 44);
    int pw = 12 + int(Noise01(i, 3, 1045) * 20), ph = 3 + int(Noise01(i, 4, 1045) * 4);
    for (int y = py; y < py + ph; ++y)
      for (int x = px; x < px + pw; ++x) c.set(x, y, Mix(c.at(x, y), {60, 58, 58}, 0.6));
  }
  // The kerb.
  Fill(c, 0, kField, 319, kField, {96, 90, 84});
  Fill(c, 0, kField + 1, 319, kField + 1, {70, 64, 58});
  Crater(c, 120, 152, 7, g);
  Crater(c, 286, 170, 10, g);
  Debris(c, kField, {140, 84, 60}, g.dark, 1060, 70);
}

// --- Backdrop 11: a camp with a foxhole ---------------------------------------

void PaintCamp(Canvas& c) {
  Sky(c, 102, {{0, {38, 46, 78}}, {0.55, {90, 84, 108}}, {0.85, {156, 112, 92}}, {1, {176, 132, 92}}});
  // A low ridge far off, then the camp ground from row 92.
  for (int x = 0; x < 320; ++x) {
    int top = 84 - int(Fractal(x, 0, 50, 3, 1101) * 14);
    Fill(c, x, top, x, 96, {96, 80, 84});
  }
  GroundColours g{{138, 116, 86}, {112, 92, 66}, {156, 134, 100}, {84, 66, 48}, {120, 110, 96}};
  Ground(c, 94, g, 1140);
  // The headquarters: cast concrete, two floors of windows over a blank
  // ground floor with its one steel door.
  const Rgb8 conc{132, 128, 114};
  Plaster(c, 164, 4, 314, kField - 1, conc, 1110, 0.7);
  Fill(c, 160, 0, 318, 3, Shade(conc, 1.1));
  Darken(c, 164, 4, 314, 5, 0.78);
  Plaster(c, 315, 8, 319, kField - 1, Shade(conc, 0.72), 1111);
  for (int y : {40, 78}) {
    Fill(c, 164, y, 314, y + 1, Shade(conc, 1.08));
    Darken(c, 164, y + 2, 314, y + 2, 0.82);
  }
  // Formwork lines, as concrete has.
  for (int x = 170; x < 314; x += 25) Fill(c, x, 6, x, kField - 1, Shade(conc, 0.94));
  ForTargets(3, TargetWindow, [&](int x, int y, const combat::TargetShape& s) {
    Fill(c, x, y, x + s.width - 1, y + s.height - 1, Shade(conc, 1.03));  // a precast frame
    Fill(c, x + 4, y + 1, x + 20, y + 2, Shade(conc, 0.78));
    Inside(c, 3, TargetWindow, x, y, s.width, s.height, {20, 20, 24}, {40, 40, 42});
    Fill(c, x + 3, y + 18, x + 21, y + 18, Shade(conc, 1.1));
    Darken(c, x + 3, y + 19, x + 21, y + 19, 0.75);
    Streak(c, x + 10, y + 20, 12, 0.84, x + y);
    // Sandbags in the window's foot, half way up.
    for (int i = x + 5; i <= x + 19; i += 5) {
      Fill(c, i, y + 15, i + 3, y + 17, {148, 130, 92});
      c.set(i + 3, y + 17, {104, 90, 64});
    }
  });
  ForTargets(3, TargetDoorway, [&](int x, int y, const combat::TargetShape& s) {
    Fill(c, x + 1, y + 1, x + 13, y + 1, Shade(conc, 0.7));
    Fill(c, x + 1, y + 2, x + 2, y + 16, Shade(conc, 0.85));
    Fill(c, x + 12, y + 2, x + 13, y + 16, Shade(conc, 0.66));
    Inside(c, 3, TargetDoorway, x, y, s.width, s.height, {18, 18, 20}, {36, 36, 38});
  });
  // A painted sign by the door and a sandbagged wall along the front.
  Fill(c, 250, 92, 280, 104, {62, 70, 50});
  Fill(c, 252, 94, 278, 102, {84, 92, 64});
  for (int k = 0; k < 4; ++k) Fill(c, 256 + k * 6, 96, 259 + k * 6, 100, {150, 140, 96});
  for (int row = 0; row < 3; ++row)
    for (int bx = 164 + (row % 2) * 4; bx < 214; bx += 8) {
      int by = 112 - row * 3;
      Fill(c, bx, by, bx + 7, by + 2, {150, 132, 94});
      Fill(c, bx, by + 2, bx + 7, by + 2, {116, 100, 70});
      c.set(bx + 7, by + 1, {104, 90, 64});
    }
  // Tents on the left: ridge tents of olive canvas, lit from the left.
  auto tent = [&](int x0, int x1, int base, int ridge) {
    int mid = (x0 + x1) / 2;
    for (int y = base - ridge; y <= base; ++y) {
      double t = double(y - (base - ridge)) / ridge;
      int half = int(t * (x1 - x0) / 2);
      for (int x = mid - half; x <= mid + half; ++x) {
        Rgb8 col = x < mid ? Rgb8{110, 114, 72} : Rgb8{80, 84, 52};
        if ((x - mid + 400) % 9 == 0) col = Shade(col, 0.88);
        c.set(x, y, col);
      }
    }
    // Its open flap, dark inside.
    for (int y = base - ridge / 2; y <= base; ++y) {
      int half = (y - (base - ridge / 2)) / 3;
      for (int x = mid - half; x <= mid + half; ++x) c.set(x, y, {28, 28, 22});
    }
    Fill(c, x0 - 4, base + 1, x1 + 4, base + 1, Shade(g.dark, 0.9));
    Fill(c, mid, base - ridge - 3, mid, base - ridge, {80, 64, 44});
  };
  // The first stars over the dusk.
  for (int i = 0; i < 40; ++i) {
    int x = int(Noise01(i, 1, 1150) * 160), y = int(Noise01(i, 2, 1150) * 46);
    c.set(x, y, Mix(c.at(x, y), {200, 200, 220}, 0.35 + Noise01(i, 3, 1150) * 0.3));
  }
  // The radio mast with its guy wires, a red lamp on top.
  Fill(c, 64, 12, 64, 92, {60, 56, 60});
  for (int y = 16; y < 92; y += 6) {
    c.set(63, y, {60, 56, 60});
    c.set(65, y + 3, {60, 56, 60});
  }
  c.set(64, 11, {150, 40, 30});
  for (int k = 0; k < 60; ++k) {
    c.set(64 - k * 28 / 60, 14 + k * 80 / 60, {76, 70, 78});
    c.set(64 + k * 30 / 60, 14 + k * 80 / 60, {76, 70, 78});
  }
  tent(92, 150, 97, 20);
  tent(0, 40, 95, 16);
  // Guy ropes from the ridges.
  for (int k = 0; k <= 10; ++k) {
    c.set(121 - 20 - k, 77 + k * 2, {70, 66, 48});
    c.set(121 + 20 + k, 77 + k * 2, {70, 66, 48});
  }
  // A truck under the net, its cab showing.
  Fill(c, 32, 86, 42, 96, {70, 78, 48});
  Fill(c, 34, 88, 40, 91, {40, 46, 52});
  Fill(c, 32, 86, 42, 86, {96, 104, 66});
  // The watchtower: four legs, a boarded cabin with sandbags.
  for (int x : {118, 140}) Fill(c, x, 34, x + 1, 97, {84, 62, 40});
  for (int y = 50; y < 96; y += 14) {
    for (int k = 0; k < 22; ++k) {
      c.set(119 + k, y + k * 12 / 22, {70, 52, 34});
      c.set(140 - k, y + k * 12 / 22, {70, 52, 34});
    }
  }
  Fill(c, 112, 22, 148, 34, {112, 86, 56});
  for (int y = 24; y < 34; y += 3) Fill(c, 112, y, 148, y, {88, 66, 42});
  Fill(c, 110, 14, 150, 17, {90, 92, 58});
  Fill(c, 114, 18, 146, 21, {24, 22, 20});
  // Camouflage net draped over a truck between the tents.
  for (int y = 78; y <= 97; ++y)
    for (int x = 40 + (97 - y); x <= 90 - (97 - y) / 3; ++x) {
      double n = Fractal(x, y, 5, 2, 1120);
      Rgb8 col = n > 0.55 ? Rgb8{96, 98, 60} : n > 0.42 ? Rgb8{78, 82, 50} : Rgb8{120, 104, 70};
      c.set(x, y, col);
    }
  Fill(c, 46, 94, 54, 97, {30, 30, 30});
  Fill(c, 76, 94, 84, 97, {30, 30, 30});
  // The foxhole: a scraped pit ringed with sandbags on the open ground.
  ForTargets(3, TargetFoxhole, [&](int x, int y, const combat::TargetShape& s) {
    // Spoil thrown up round the pit, lit on its top.
    for (int i = 1; i < s.width - 1; ++i)
      for (int j = 3; j <= 9; ++j) {
        double d = std::hypot((i - 8.0) / 7.6, (j - 8.0) / 4.2);
        if (d < 1) c.set(x + i, y + j, d > 0.75 && j < 7 ? g.light : Mix(g.far, g.dark, 0.5));
      }
    Inside(c, 3, TargetFoxhole, x, y, s.width, s.height, {20, 16, 14}, {30, 24, 20});
    // Sandbags along the near lip, each bag its own.
    for (int k = 0; k < 3; ++k) {
      int bx = x + 2 + k * 4 + (k == 2), w = 4;
      Fill(c, bx, y + 9, bx + w - 1, y + 9, {178, 158, 114});
      Fill(c, bx, y + 10, bx + w - 1, y + 10, {148, 128, 90});
      Fill(c, bx, y + 11, bx + w - 1, y + 11, {110, 94, 66});
      c.set(bx + w - 1, y + 9, {130, 112, 80});
    }
    Fill(c, x + 1, y + 10, x + 1, y + 11, {110, 94, 66});
    Fill(c, x + 15, y + 10, x + 15, y + 11, {96, 82, 58});
    Darken(c, x + 1, y + 12, x + 15, y + 12, 0.72);
  });
  // Barbed wire on pickets along the camp's edge.
  for (int x = 0; x < 320; x += 22) {
    if ((x > 158 && x < 316) || (x + 3 > 58 && x + 3 < 84)) continue;  // the HQ; the foxhole's gap
    Fill(c, x + 3, 104, x + 3, 113, {64, 54, 42});
  }
  for (int x = 0; x < 160; ++x) {
    int y = 106 + int(std::abs(std::sin(x * 0.55)) * 4);
    if (x > 60 && x < 82) continue;  // the foxhole's gap
    c.set(x, y, {60, 58, 56});
    if (x % 3 == 0) c.set(x, y - 1, {84, 80, 76});
  }
  Scars(c, 164, 6, 314, 110, 40, 1130);
  Darken(c, 164, kField - 2, 314, kField - 1, 0.8);
  Crater(c, 96, 158, 8, g);
  Crater(c, 250, 168, 11, g);
  Crater(c, 170, 131, 5, g);
  Debris(c, kField, {120, 110, 96}, g.dark, 1160, 40);
}

// --- Backdrop 12: a long barracks ---------------------------------------------

void PaintBarracks(Canvas& c) {
  Sky(c, 60, {{0, {70, 70, 92}}, {1, {124, 114, 116}}});
  // The guardhouse wall beyond the east end.
  Plaster(c, 300, 40, 319, kField - 1, {112, 100, 84}, 1205, 0.6);
  for (int x = 300; x < 320; x += 6) Fill(c, x, 36, x + 3, 39, {112, 100, 84});
  const Rgb8 conc{150, 136, 108}, band{118, 104, 82};
  // One long block, three floors in the east wing; in the west wing the
  // ground floor opens into an arcade.
  Plaster(c, 0, 4, 296, kField - 1, conc, 1210, 0.6);
  Fill(c, 0, 0, 300, 3, Shade(conc, 1.08));
  Darken(c, 0, 4, 296, 5, 0.8);
  Plaster(c, 297, 10, 306, kField - 1, Shade(conc, 0.7), 1211, 0.6);
  // Floor bands.
  for (int y : {36, 71, 106}) {
    Fill(c, 0, y, 296, y + 3, band);
    Fill(c, 0, y, 296, y, Shade(band, 1.15));
    Darken(c, 0, y + 4, 296, y + 4, 0.85);
  }
  // Pilasters between the windows.
  for (int x : {86, 148, 220, 282}) {
    Fill(c, x, 6, x + 3, kField - 1, Shade(conc, 1.06));
    Fill(c, x + 4, 6, x + 4, kField - 1, Shade(conc, 0.85));
  }
  ForTargets(4, TargetWindow, [&](int x, int y, const combat::TargetShape& s) {
    Fill(c, x, y, x + s.width - 1, y + s.height - 1, Shade(conc, 1.03));  // a precast frame
    Fill(c, x, y + 1, x + 43, y + 2, Shade(conc, 0.7));
    Inside(c, 4, TargetWindow, x, y, s.width, s.height, {22, 22, 26}, {44, 42, 42});
    // Mullions cast in the concrete would hide the sniper: the frames were
    // shot out long ago, only stubs stay in the jambs.
    Fill(c, x, y + 3, x + 1, y + 17, Shade(conc, 0.8));
    Fill(c, x + 42, y + 3, x + 43, y + 17, Shade(conc, 0.9));
    Fill(c, x, y + 18, x + 43, y + 18, Shade(conc, 1.1));
    Fill(c, x, y + 19, x + 43, y + 19, Shade(conc, 0.75));
    Streak(c, x + 8, y + 20, 10, 0.86, x + y);
    Streak(c, x + 30, y + 20, 7, 0.88, x * 3 + y);
  });
  // A long banner hung from the roof between the wings' windows, ragged at
  // its foot where shots have torn it.
  for (int y = 4; y <= 60; ++y)
    for (int x = 141; x <= 159; ++x) {
      int band = (y - 4) * 3 / 50;
      if (y > 52 && Noise01(x, 0, 1280) * 8 < y - 52) continue;
      Rgb8 col = band == 0 ? Rgb8{150, 36, 32} : band == 1 ? Rgb8{156, 150, 140} : Rgb8{34, 32, 34};
      if (x == 159 || (x + y) % 11 == 0) col = Shade(col, 0.85);  // folds
      c.set(x, y, col);
    }
  for (int x : {145, 150, 155}) Fill(c, x, 26, x + 1, 27, {40, 110, 50});
  Fill(c, 140, 3, 160, 4, {70, 60, 50});
  // The arcade under the west wing.
  Fill(c, 16, 76, 146, kField - 1, {30, 28, 30});
  for (int x = 16; x < 146; x += 26) {
    Fill(c, x, 76, x + 6, kField - 1, Shade(conc, 0.95));
    Fill(c, x + 5, 76, x + 6, kField - 1, Shade(conc, 0.78));
  }
  for (int x = 22; x < 146; x += 26)
    for (int i = 0; i < 20; ++i) {
      double t = i / 19.0;
      int h = int(std::sin(t * M_PI) * 6);
      Fill(c, x + i, 76, x + i, 82 - h, Shade(conc, 0.9));
    }
  // Stacked crates and a bicycle in the arcade's gloom.
  Fill(c, 30, 100, 44, kField - 1, {70, 58, 40});
  Fill(c, 33, 92, 42, 99, {80, 66, 44});
  Fill(c, 90, 106, 108, kField - 1, {60, 62, 48});
  // A red-and-white barrier pole at the gate.
  for (int x = 150; x < 160; ++x) Fill(c, x, 96, x, 97, (x / 3) % 2 ? Rgb8{160, 50, 40} : Rgb8{170, 160, 140});
  // The east wing's ground-floor door, shut, and a flagpole.
  Fill(c, 262, 90, 280, kField - 1, {66, 70, 60});
  Fill(c, 264, 92, 278, kField - 1, {84, 88, 74});
  Fill(c, 271, 92, 271, kField - 1, {56, 58, 50});
  // The flag over the gate: red, white with its green stars, black.
  Fill(c, 308, 0, 309, kField - 1, {76, 76, 80});
  Fill(c, 308, 0, 309, 0, {150, 140, 90});
  for (int y = 4; y <= 24; ++y) {
    int sag = (y - 4) / 7;
    for (int x = 310; x <= 319; ++x) {
      int band = (y - 4 + ((x - 310) % 5 == 4 ? 1 : 0)) / 7;
      Rgb8 col = band <= 0 ? Rgb8{150, 34, 30} : band == 1 ? Rgb8{150, 146, 140} : Rgb8{30, 30, 32};
      if (x > 316 && sag == 0 && y == 4) continue;
      c.set(x, y, col);
    }
  }
  for (int x : {311, 314, 317}) c.set(x, 14, {40, 110, 50});
  // A sentry box at the west end, striped like the barrier.
  Fill(c, 0, 84, 13, 87, {150, 50, 40});
  Fill(c, 0, 88, 12, kField - 1, {118, 106, 86});
  Fill(c, 2, 92, 9, 100, {30, 28, 30});
  Fill(c, 12, 88, 12, kField - 1, {84, 76, 62});
  // Sandbags along the roof and a radio mast.
  for (int x = 0; x < 300; x += 7) {
    Fill(c, x, 0, x + 5, 1, {150, 130, 94});
    c.set(x + 6, 1, {100, 86, 62});
  }
  Scars(c, 14, 6, 296, 110, 60, 1230);
  GroundColours g{{124, 116, 100}, {98, 90, 76}, {144, 136, 118}, {72, 64, 54}, {126, 120, 110}};
  Ground(c, kField, g, 1240);
  Darken(c, 0, kField, 319, kField, 0.7);
  // The parade ground is laid in concrete slabs: joints running away from
  // us to the barracks, and across, closer together with distance.
  for (int y = kField + 2; y < kStatus; ++y) {
    double depth = double(y - kField) / (kStatus - kField);
    for (int k = -12; k <= 12; ++k) {
      int x = int(160 + k * (22 + depth * 40));
      if (x >= 0 && x < 320) c.set(x, y, Mix(c.at(x, y), g.dark, 0.5));
    }
  }
  for (double d = 0.05; d < 1; d += 0.05 + d * 0.22) {
    int y = kField + int(d * (kStatus - kField));
    for (int x = 0; x < 320; ++x) c.set(x, y, Mix(c.at(x, y), g.dark, 0.45));
  }
  // Tank tracks across the parade ground.
  for (int rut : {138, 143})
    for (int x = 0; x < 320; ++x) {
      if (ValueNoise(x, rut, 40, 1250) < 0.3) continue;
      c.set(x, rut, Mix(c.at(x, rut), g.dark, 0.45));
      if (x % 4 == 0) c.set(x, rut + 1, Mix(c.at(x, rut + 1), g.dark, 0.35));
    }
  Crater(c, 64, 166, 10, g);
  Crater(c, 214, 152, 7, g);
  Debris(c, kField, {150, 136, 108}, g.dark, 1260, 60);
  for (auto [bx, by] : {std::pair{60, 32}, {190, 64}, {250, 100}}) BareBricks(c, bx, by, 6, 3, {126, 100, 76}, 1270 + bx);
}

// All targets of a kind share their images, so every opening of the kind
// must be the same pixels: the first one is copied over the others, its
// frame and the wall of its outer ring with it.
void StampAlike(Canvas& c, int layout) {
  const combat::LayoutRecord& l = Layouts[layout];
  for (int kind = 1; kind <= 3; ++kind) {
    int fx = -1, fy = -1;
    for (int t = 0; t < l.targetCount; ++t) {
      const combat::TargetPlace& p = l.targets[t];
      if (p.kind != kind) continue;
      if (fx < 0) {
        fx = p.x, fy = p.y;
        continue;
      }
      const combat::TargetShape& s = l.shape[kind];
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) c.set(p.x + x, p.y + y, c.at(fx + x, fy + y));
    }
  }
}

Picture PaintAndFit(int number) {
  Canvas c;
  switch (number) {
    case 9: PaintWalledTown(c); break;
    case 10: PaintMarketStreet(c); break;
    case 11: PaintCamp(c); break;
    default: PaintBarracks(c); break;
  }
  StampAlike(c, number - 8);
  KeepDarkerThanTheSight(c);
  // The status line is one colour of the backdrop's own, which the mission
  // fills the men-across box with when the count changes.
  std::vector<int16_t> pinned(64000, -1);
  for (int i = kStatus * 320; i < 64000; ++i) pinned[i] = combat::kStatusColour;
  QuantizeOptions q = BackdropOptions();
  q.pinned = &pinned;
  // Without dithering: the sniper images carry these pixels and the runs
  // stay long enough for the entries.
  Picture p = FitCanvas(c, q, kBackdropLengths[number], "backdrop " + std::to_string(number), 0);
  p.palette[combat::kStatusColour] = {24, 25, 16};
  return p;
}

}  // namespace

bool InOpening(int layout, int kind, int x, int y) {
  const combat::TargetShape& s = Layouts[layout].shape[kind];
  if (x < 1 || y < 1 || x > s.width - 2 || y > s.height - 2) return false;  // the ring stays wall
  switch (layout * 4 + kind) {
    case 1 * 4 + TargetWindow:  // a pointed arch
      if (x < 3 || x > 14 || y < 3 || y > 18) return false;
      return y >= 8 || std::hypot((x - 8.5) / 5.6, (y - 8.5) / 5.6) <= 1.0;
    case 1 * 4 + TargetDoorway:  // a round arch down to the threshold
      if (x < 9 || x > 23 || y < 2 || y > 18) return false;
      return y >= 9 || std::hypot((x - 16.0) / 7.6, (y - 9.5) / 7.0) <= 1.0;
    case 2 * 4 + TargetWindow:
      return x >= 5 && x <= 19 && y >= 5 && y <= 17;
    case 2 * 4 + TargetDoorway:
      return x >= 9 && x <= 31 && y >= 3 && y <= 24;
    case 3 * 4 + TargetWindow:
      return x >= 5 && x <= 19 && y >= 3 && y <= 17;
    case 3 * 4 + TargetDoorway:
      return x >= 3 && x <= 11 && y >= 3 && y <= 16;
    case 3 * 4 + TargetFoxhole:  // the pit behind its front lip
      if (x < 2 || x > 14 || y < 7 || y > 9) return false;
      return std::hypot((x - 8.0) / 6.8, (y - 9.0) / 2.6) <= 1.0;
    case 4 * 4 + TargetWindow:
      return x >= 2 && x <= 41 && y >= 3 && y <= 17;
    default:
      return false;
  }
}

const Picture& CombatBackdrop(int number) {
  static std::map<int, Picture> made;
  auto it = made.find(number);
  if (it == made.end()) it = made.emplace(number, PaintAndFit(number)).first;
  return it->second;
}

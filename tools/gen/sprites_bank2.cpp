// Bank 2: the scenery of the ground strip, never damaged: stones, palms,
// bushes, rocks, fences, dunes, poles, wrecks, tents and the odds and ends
// of a desert settlement at war.
#include <cmath>

#include "sprite_shapes.h"
#include "sprites_banks.h"
#include "sprites_trv.h"

namespace {

// The row a piece stands on. It is the last but one, which leaves the bottom row for the rim that
// SceneryArt adds: a canvas 8 high has its foot on row 6 and its rim on row 7.
int Foot(const SpriteArt& a) { return a.height() - 2; }

// --- The four smallest: they must stay within 55 bytes each -------------

void Pebbles(SpriteArt& a, int v) {
  int f = Foot(a);
  a.rect(1, f - 1, 3, 2, kStone2);
  a.px(1, f - 1, kStone3);
  a.rect(5, f, 2, 1, kStone1);
  if (v) a.px(6, f - 1, kSand3);
}

void GrassTuft(SpriteArt& a) {
  int f = Foot(a);
  a.px(1, f - 2, kLeaf2);
  a.px(3, f - 3, kLeaf3);
  a.px(5, f - 2, kLeaf2);
  a.hline(1, 5, f - 1, kLeaf1);
  a.hline(2, 4, f, kLeaf0);
}

void DryTwigs(SpriteArt& a) {
  int f = Foot(a);
  a.px(1, f - 3, kWood2);
  a.px(2, f - 2, kWood1);
  a.px(5, f - 3, kWood2);
  a.px(4, f - 2, kWood1);
  a.hline(2, 4, f - 1, kWood1);
  a.px(3, f, kWood0);
}

// --- Palms ---------------------------------------------------------------

void Palm(SpriteArt& a, int height, int lean, int fronds, uint32_t seed) {
  int f = Foot(a);
  double cx = a.width() / 2.0;
  // Room above the crown for the rising fronds; the canvas sets the size.
  height = (f - 2) * 5 / 6;
  // Rows count downwards, so the crown lies above the foot by subtraction. On the 36 x 40 canvas f
  // is 38, height becomes 30 and the crown is at row 8, two columns right of the middle for a lean
  // of 2.
  double top_x = cx + lean, top_y = f - height;
  // The trunk bends gently and shows its rings.
  for (int y = static_cast<int>(top_y) + 1; y <= f; ++y) {
    // t is 0 at the foot and nears 1 at the crown. Squaring it lets the trunk leave the ground
    // upright and bend mostly near the top: with a lean of 2, half the height gives a shift of
    // only 0.5.
    double t = (f - y) / static_cast<double>(height);
    double x = cx + lean * t * t;
    int xi = static_cast<int>(std::floor(x));
    bool ring = (y % 3) == 0;
    a.px(xi - 1, y, ring ? kWood1 : kWood2);
    a.px(xi, y, ring ? kWood0 : kWood1);
    if (t < 0.15) a.px(xi + 1, y, kWood0);  // the flared foot
  }
  ArtRandom rnd(seed);
  // Fronds fan out from the crown: the upper ones short and rising, the
  // lower ones long and drooping, each with leaflets hanging from its
  // underside. Far side first, so the near fronds lie over them.
  double len = std::min(height * 0.45, (a.width() / 2.0 - std::abs(lean) - 2) / 1.05);
  // Pass 0 draws the low fronds (t above 0.5) and pass 1 the rest, so each frond is drawn exactly
  // once. The random draws follow this order too, and changing it changes every palm.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < fronds; ++i) {
      double side = (i % 2) ? 1.0 : -1.0;
      // The integer division pairs a left and a right frond at the same level. With 9 fronds, i =
      // 0 and 1 give 0, i = 2 and 3 give 0.25, and i = 8 stands alone at 1.
      double t = (i / 2) / std::max(1.0, (fronds - 1) / 2.0);  // 0 top .. 1 low
      if ((pass == 0) != (t > 0.5)) continue;
      // The factor peaks at 1.05 when t is 1, which is why len was divided by 1.05. The 2 columns
      // taken off there are the room for the random 0 to 2 added here.
      double reach = len * (0.55 + 0.5 * t) + rnd.range(0, 2);
      double rise = len * (0.45 - 0.35 * t);
      double drop = len * (0.05 + 0.6 * t);
      // Both control points of the curve sit at the height cy1, above the crown, so the frond
      // arches up first and then falls to its tip. As t goes from 0 to 1 the rise shrinks from
      // 0.45 to 0.10 of len and the drop grows from 0.05 to 0.65.
      double cx1 = top_x + side * reach * 0.45, cy1 = top_y - rise;
      double ex = top_x + side * reach, ey = top_y + drop;
      Ink ink = t > 0.6 ? kLeaf0 : (side < 0 ? kLeaf2 : kLeaf1);
      // A canvas of its own for each frond: the edge tests below must see this frond alone, not
      // the trunk or the fronds already on the palm.
      SpriteArt frond(a.width(), a.height());
      frond.shape(
          [&](cairo_t* cr) {
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, top_x, top_y);
            cairo_curve_to(cr, cx1, cy1, (cx1 + ex) / 2, cy1, ex, ey);
            cairo_stroke(cr);
          },
          ink);
      // Rows run from the bottom up, so a leaflet hung two rows down lands over frond pixels
      // already painted instead of being covered by them later.
      for (int y = a.height() - 1; y >= 0; --y)
        for (int x = 0; x < a.width(); ++x) {
          if (!frond.opaque(x, y)) continue;
          a.px(x, y, frond.at(x, y));
          // Leaflets: every other column hangs a pixel or two.
          if (!frond.opaque(x, y + 1) && (x + i) % 2 == 0) {
            a.px(x, y + 1, kLeaf0);
            // Only fronds below the top level get the longer leaflets, on every second column that
            // has a leaflet at all. Adding i shifts the pattern from one frond to the next.
            if (t > 0.3 && (x + i) % 4 == 0) a.px(x, y + 2, kLeaf0);
          }
          // Sun on the top edge of the fronds on the lit side.
          if (!frond.opaque(x, y - 1) && side < 0 && t < 0.7) a.px(x, y, kLeaf3);
        }
    }
  // Dates under the crown.
  a.px(static_cast<int>(top_x) - 1, static_cast<int>(top_y) + 2, kGold1);
  a.px(static_cast<int>(top_x) + 1, static_cast<int>(top_y) + 2, kBrick1);
  a.px(static_cast<int>(top_x), static_cast<int>(top_y) + 3, kGold0);
}

// --- Bushes and rocks ------------------------------------------------------

void Bush(SpriteArt& a, uint32_t seed, bool dry) {
  int f = Foot(a);
  ArtRandom rnd(seed);
  // For the 12 x 8 bush these are 6, 4.5 and 5. The blobs below are then centred at row 3.75 with
  // a half height of 2.75, so the bush spans the canvas from row 1 down to its foot on row 6.
  double cx = a.width() / 2.0, rx = a.width() / 2.0 - 1.5, ry = a.height() - 3.0;
  const Ramp& r = dry ? kWoodRamp : kLeafRamp;
  for (int k = 0; k < 6; ++k) {
    // The draws come in a fixed order, position and then width, with the berries last. One more
    // draw anywhere changes everything that follows it for the same seed.
    double bx = cx + rnd.range(-100, 100) / 100.0 * rx * 0.5;
    double br = rx * (0.45 + rnd.range(0, 20) / 100.0);
    a.ellipse(bx, f - ry * 0.45, br, ry * 0.55, r[2]);
  }
  // Shade by height and side: the light comes from the upper left.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!a.opaque(x, y)) continue;
      // u runs from about -1 at the left edge to 1 at the right, v from 0 at the foot to 1 at the
      // top. The two tests below cannot both hold, so their order does not matter.
      double u = (x - cx) / rx, v = (f - y) / ry;
      int level = 2;
      if (u < -0.1 && v > 0.4) level = 3;
      if (u > 0.4 || v < 0.2) level = 1;
      // One column in five on each row is lifted by a tone, at places that shift with the row and
      // the seed, to break up the flat areas. The highest level before this is 3, so 4 is the
      // brightest result.
      if (((x * 7 + y * 3 + static_cast<int>(seed)) % 5) == 0) level = std::min(4, level + 1);
      a.px(x, y, r[level]);
    }
  if (!dry)
    for (int k = 0; k < 2; ++k)
      a.px(static_cast<int>(cx) + rnd.range(-3, 3), f - rnd.range(1, 3), kRed);
}

void Rock(SpriteArt& a, uint32_t seed, const Ramp& r) {
  int f = Foot(a);
  ArtRandom rnd(seed);
  int w = a.width() - 2, h = a.height() - 2;
  // Between 0.3 and 0.7 of the width. The shoulder lies 0.25 further on, at 0.95 at most, so for
  // the widths used here it does not pass the point at w - 0.5 and the outline keeps running from
  // left to right.
  double peak = 0.3 + rnd.range(0, 40) / 100.0;
  a.poly({{1.0, f + 1.0},
          {1.0 + w * 0.08, f - h * 0.55},
          {1.0 + w * peak, f - h + 0.5},
          {1.0 + w * (peak + 0.25), f - h * 0.8},
          {1.0 + w - 0.5, f - h * 0.35},
          {1.0 + w, f + 1.0}},
         r[2]);
  // Facets: lit left face, shaded right face, a crack or two.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!a.opaque(x, y)) continue;
      // What lies between the two limits keeps the middle tone of the polygon. The foot row is
      // tested last, so it is dark from side to side.
      double u = (x - 1.0) / w;
      if (u < peak - 0.05 && y < f - 1) a.px(x, y, r[3]);
      if (u > peak + 0.3) a.px(x, y, r[1]);
      if (y == f) a.px(x, y, r[1]);
    }
  int cx = 1 + static_cast<int>(w * (peak + 0.1));
  // The crack starts at half height just right of the peak and zigzags one column down to the row
  // above the foot. The 18 x 12 boulder has h = 10 and f = 10, which gives rows 5 to 9.
  for (int k = 0; k < h / 2; ++k) a.px(cx + (k % 2), f - h / 2 + k, r[0]);
  a.px(1 + static_cast<int>(w * peak), f - h + 1, r[4]);
}

// --- Fences and walls ------------------------------------------------------

void RailFence(SpriteArt& a) {
  int f = Foot(a);
  // At a width of 26 the posts fall on columns 1, 7, 13 and 19, each a lighter and a darker
  // column. The rails are drawn afterwards and so pass in front of them.
  for (int x = 1; x < a.width() - 1; x += 6) {
    a.vline(x, f - 7, f, kWood1);
    a.vline(x + 1, f - 7, f, kWood0);
  }
  a.hline(1, a.width() - 2, f - 6, kWood2);
  a.hline(1, a.width() - 2, f - 3, kWood1);
}

void BarbedWire(SpriteArt& a) {
  int f = Foot(a);
  for (int x = 1; x < a.width() - 1; x += 8) {
    // The posts reach f + 1, the bottom row, because wire pieces get no rim that would fill it.
    a.vline(x, f - 7, f + 1, kWood1);
    a.vline(x + 1, f - 7, f + 1, kOutline);
  }
  for (int x = 1; x < a.width() - 1; ++x) {
    // Each wire is lifted by a pixel on every fourth column, the lower one two columns out of step
    // with the upper, so that the strands look twisted and not like rails.
    a.px(x, f - 6 + (x % 4 == 0 ? -1 : 0), kMetal1);
    a.px(x, f - 3 + (x % 4 == 2 ? -1 : 0), kMetal0);
    if (x % 4 == 0) a.px(x, f - 5, kMetal0);  // the barbs
  }
}

void ChainFence(SpriteArt& a) {
  int f = Foot(a);
  // Two sets of diagonals, each four columns apart, cross into diamonds. Adding 40, a multiple of
  // 4, keeps the second sum positive without moving the pattern. Posts and top rail come later, to
  // lie over the mesh.
  for (int y = f - 9; y <= f; ++y)
    for (int x = 1; x < a.width() - 1; ++x)
      if ((x + y) % 4 == 0 || (x - y + 40) % 4 == 0) a.px(x, y, kMetal2);
  for (int x = 1; x < a.width() - 1; x += 9) {
    a.vline(x, f - 10, f + 1, kMetal0);
    a.vline(x + 1, f - 10, f + 1, kOutline);
  }
  a.hline(1, a.width() - 2, f - 10, kMetal1);
}

void MudWall(SpriteArt& a, bool broken, uint32_t seed) {
  int f = Foot(a);
  int w = a.width() - 2;
  ArtRandom rnd(seed);
  for (int x = 1; x <= w; ++x) {
    int top = f - 6;
    // Each column of a broken wall loses 0 to 3 rows at random, and the right half loses one more
    // every three columns. At a width of 26 the last column can lose 3 + 4 = 7 of them, which
    // would put its top at f + 1; the std::min below keeps at least the foot row.
    if (broken) top = f - 6 + std::abs(rnd.range(-3, 3)) + (x > w / 2 ? (x - w / 2) / 3 : 0);
    a.vline(x, std::min(top, f), f, kSand2);
    a.px(x, std::min(top, f), kSand4);
  }
  // Brick joints, every fifth column on every other row. The y % 4 term shifts alternate rows by
  // two: with the foot on row 7 they start at columns 4, 2 and 4.
  for (int y = f - 4; y <= f; y += 2)
    for (int x = 1 + (y % 4); x <= w; x += 5) a.px(x, y, kSand1);
  if (!broken)
    for (int x = 1; x <= w; x += 4) {
      // Coping blocks of two light pixels and a dark one, with a gap of one column before the
      // next. At a height of 9 they take the topmost row.
      a.rect(x, f - 7, 3, 1, kSand3);
      a.px(x + 2, f - 7, kSand1);
    }
  a.hline(1, w, f, kSand1);
  if (broken) Char(a, 10, seed);
}

// --- Dunes ----------------------------------------------------------------

void Dune(SpriteArt& a, double crest, uint32_t seed) {
  int f = Foot(a);
  int w = a.width() - 2, h = a.height() - 2;
  ArtRandom rnd(seed);
  for (int x = 1; x <= w; ++x) {
    double u = (x - 1.0) / w;
    // A quarter sine climbs to the crest and a quarter cosine falls from it. Both give 1 there, so
    // the slopes meet without a step wherever the crest lies between 0 and 1.
    double prof = u < crest ? std::sin(u / crest * M_PI / 2)
                            : std::cos((u - crest) / (1 - crest) * M_PI / 2);
    // The sand drift (30 x 5, crest 0.5) has h = 3 and f = 3. Column 8 gives 0.707 * 2, cut to 1,
    // so its top is row 2; column 15, the crest, gives 2 and row 1.
    int top = f - static_cast<int>(prof * (h - 1));
    for (int y = top; y <= f; ++y) {
      // Windward slope in the light, lee slope in shade, ripples.
      Ink ink = u < crest ? kSand3 : kSand2;
      // Later tests win. The lee ripples keep clear of the two top rows, while the windward ones
      // may also break the bright edge.
      if (y == top) ink = u < crest ? kSand4 : kSand3;
      if (u > crest && y > top + 1 && ((x + y) % 4 == 0)) ink = kSand1;
      if (u < crest && ((x * 2 + y) % 7 == 0)) ink = kSand2;
      a.px(x, y, ink);
    }
  }
  (void)rnd;
}

// --- Poles -----------------------------------------------------------------

void TelegraphPole(SpriteArt& a) {
  int f = Foot(a);
  a.vline(3, 2, f, kWood1);
  a.vline(4, 2, f, kWood0);
  a.hline(0, 7, 4, kWood1);
  // Four insulators standing on the crossarm, in pairs evenly placed about the two-column pole.
  a.px(0, 3, kWhite);
  a.px(7, 3, kWhite);
  a.px(2, 3, kWhite);
  a.px(5, 3, kWhite);
}

void StreetLamp(SpriteArt& a) {
  int f = Foot(a);
  a.vline(2, 3, f, kMetal1);
  a.hline(2, 7, 2, kMetal1);
  a.rect(6, 3, 3, 1, kYellow);
  a.rect(1, f - 1, 3, 2, kMetal0);
}

void FlagPole(SpriteArt& a, Ink c1, Ink c2, Ink c3) {
  int f = Foot(a);
  a.vline(1, 1, f, kStone3);
  // Three stripes of two rows each, on columns 2 to 9. Column 10 of the 11-wide canvas remains for
  // the rim.
  a.rect(2, 2, 8, 2, c1);
  a.rect(2, 4, 8, 2, c2);
  a.rect(2, 6, 8, 2, c3);
}

void RadioMast(SpriteArt& a) {
  int f = Foot(a);
  int h = f - 2;
  for (int y = 2; y <= f; ++y) {
    double t = (y - 2.0) / h;
    // Half the width of the mast, from 1 at the top to 4 on the foot row. On the canvas 38 high it
    // becomes 2 at row 14 and 3 at row 25, so the legs spread in steps.
    int half = static_cast<int>(1 + t * 3);
    int c = a.width() / 2;
    a.px(c - half, y, kMetal1);
    a.px(c + half, y, kMetal0);
    if (y % 4 == 0) a.hline(c - half, c + half, y, kMetal1);
  }
  a.px(a.width() / 2, 1, kRed);
}

void RoadSign(SpriteArt& a) {
  int f = Foot(a);
  a.vline(4, 5, f, kMetal1);
  a.rect(1, 1, 7, 4, kLeaf1);
  a.hline(2, 6, 2, kWhite);
  a.hline(2, 5, 3, kWhite2);
}

// --- Wrecks ----------------------------------------------------------------

void CarWreck(SpriteArt& a, const Ramp& body, uint32_t seed) {
  int f = Foot(a);
  a.poly({{1.0, f - 1.0}, {2.0, f - 4.0}, {6.0, f - 5.0}, {8.0, f - 8.0},
          {15.0, f - 8.0}, {18.0, f - 5.0}, {21.0, f - 4.0}, {21.0, f - 1.0}},
         body[2]);
  a.hline(3, 20, f - 4, body[3]);
  a.rect(9, f - 7, 3, 2, kOutline);
  a.rect(13, f - 7, 3, 2, kOutline);
  a.ellipse(5, f, 2, 1.5, kOutline);
  a.ellipse(17, f, 2, 1.5, kOutline);
  // Charring comes last so that the soot falls on the windows and wheels as well as on the body.
  Char(a, 30, seed);
}

void TankWreck(SpriteArt& a, uint32_t seed) {
  int f = Foot(a);
  a.rect(2, f - 4, 22, 5, kOlive1);
  a.hline(2, 23, f - 4, kOlive2);
  for (int x = 3; x < 24; x += 3) a.px(x, f - 1, kOutline);
  a.poly({{6.0, f - 4.0}, {8.0, f - 8.0}, {16.0, f - 8.0}, {18.0, f - 4.0}}, kOlive2);
  a.hline(8, 15, f - 8, kOlive3);
  // Barrel knocked askew.
  a.line(17, f - 7, 26, f - 11, 1, kOlive0);
  Char(a, 35, seed);
  // Two specks above the turret roof, set after Char so that the soot pass cannot repaint them.
  a.px(11, f - 9, kSoot);
  a.px(12, f - 10, kAsh);
}

void TruckWreck(SpriteArt& a, uint32_t seed) {
  int f = Foot(a);
  a.rect(1, f - 8, 15, 6, kSand1);
  a.hline(1, 15, f - 8, kSand2);
  for (int x = 2; x < 15; x += 3) a.vline(x, f - 7, f - 3, kWood0);
  // The cab is six columns wide and recedes by one, so it ends at column 22. The chassis bar comes
  // after it and the wheels after the bar, each covering the lower edge of what was drawn before.
  Cuboid(a, 16, f - 7, 6, 5, 1, kOliveRamp);
  a.rect(18, f - 6, 3, 2, kOutline);
  a.rect(1, f - 2, 23, 1, kOutline);
  a.ellipse(4, f, 2, 1.5, kOutline);
  a.ellipse(19, f, 2, 1.5, kOutline);
  Char(a, 40, seed);
}

void BusWreck(SpriteArt& a, uint32_t seed) {
  int f = Foot(a);
  a.rect(1, f - 9, 30, 8, kWhite1);
  a.hline(1, 30, f - 9, kWhite2);
  a.hline(1, 30, f - 4, kRed);
  // Seven windows of three columns with a pillar of one between them. The last covers 27 to 29,
  // which leaves column 30 of the body as the end wall.
  for (int x = 3; x < 29; x += 4) a.rect(x, f - 8, 3, 3, kOutline);
  a.ellipse(6, f, 2, 1.5, kOutline);
  a.ellipse(25, f, 2, 1.5, kOutline);
  Char(a, 40, seed);
}

void PlaneTail(SpriteArt& a, uint32_t seed) {
  int f = Foot(a);
  a.poly({{1.0, f + 1.0}, {10.0, f - 16.0}, {16.0, f - 16.0}, {14.0, f - 4.0},
          {22.0, f - 2.0}, {22.0, f + 1.0}},
         kMetal2);
  // Repaints the upper part of the fin in a lighter tone. It shares the top edge of the first
  // polygon, so the outline there does not change.
  a.poly({{10.0, f - 16.0}, {16.0, f - 16.0}, {15.0, f - 10.0}, {11.0, f - 11.0}}, kMetal3);
  a.rect(11, f - 14, 3, 2, kLeaf1);
  Char(a, 30, seed);
}

// --- Tents and camp -----------------------------------------------------------

void BedouinTent(SpriteArt& a) {
  int f = Foot(a);
  int w = a.width() - 2;
  a.poly({{1.0, f + 1.0}, {4.0, f - 7.0}, {w * 0.5, f - 9.0}, {w - 3.0, f - 7.0},
          {static_cast<double>(w), f + 1.0}},
         kWood0);
  // Testing for the base ink confines the weave to the tent and leaves clear pixels clear. Every
  // third row becomes a dark stripe across the full width; on the other rows the left half is
  // lightened.
  for (int y = f - 9; y <= f; ++y)
    for (int x = 1; x <= w; ++x)
      if (a.at(x, y) == kWood0 && (y % 3 == 0)) a.px(x, y, kOutline);
      else if (a.at(x, y) == kWood0 && x < w / 2) a.px(x, y, kWood1);
  a.rect(w / 2 - 2, f - 4, 5, 5, kOutline);
  a.rect(w / 2 - 1, f - 2, 2, 2, kFire1);
}

void ArmyTent(SpriteArt& a) {
  int f = Foot(a);
  int w = a.width() - 2;
  a.poly({{1.0, f + 1.0}, {w * 0.3, f - 8.0}, {w * 0.7, f - 8.0},
          {static_cast<double>(w), f + 1.0}},
         kOlive1);
  // The lit end of the tent, laid over the left of the body: it shares the body's left corner and
  // the left end of the ridge, so only the tone changes.
  a.poly({{1.0, f + 1.0}, {w * 0.3, f - 8.0}, {w * 0.4, f + 1.0}}, kOlive2);
  a.hline(static_cast<int>(w * 0.3), static_cast<int>(w * 0.7), f - 8, kOlive3);
  a.poly({{w * 0.55, f + 1.0}, {w * 0.62, f - 5.0}, {w * 0.7, f + 1.0}}, kOutline);
}

void PupTent(SpriteArt& a) {
  int f = Foot(a);
  a.poly({{1.0, f + 1.0}, {6.0, f - 6.0}, {11.0, f + 1.0}}, kSand2);
  a.poly({{1.0, f + 1.0}, {6.0, f - 6.0}, {5.0, f + 1.0}}, kSand3);
  a.poly({{5.0, f + 1.0}, {6.0, f - 3.0}, {8.0, f + 1.0}}, kOutline);
}

void Awning(SpriteArt& a) {
  int f = Foot(a);
  a.vline(1, f - 8, f, kWood0);
  a.vline(14, f - 8, f, kWood0);
  // Stripes are two columns wide, teal on columns 0 and 1, white on 2 and 3, and so on. Odd
  // columns hang one row lower, which gives the cloth a scalloped edge.
  for (int x = 0; x < 16; ++x) a.vline(x, f - 10, f - 9 + (x % 2), (x / 2) % 2 ? kWhite : kTeal1);
  a.rect(4, f - 2, 7, 3, kWood1);
  a.rect(5, f - 3, 2, 1, kGold2);
}

// --- Odds and ends ------------------------------------------------------------

// The Patriot battery's launcher: four canisters on a trailer, raised
// towards the upper right where the Scuds come from.
void PatriotLauncher(SpriteArt& a) {
  // The assignment replaces the whole canvas, so the size comes from these rows: 18 strings of 22
  // characters, matching the entry in kScenery. Keep the two in step when the drawing changes.
  a = ArtFromRows({"................kk....",
                      "..............kkOOk...",
                      "............kkOOOLLk..",
                      "..........kkOOOOLLLLk.",
                      "........kkoOOOOLLLWLk.",
                      "......kkooOOOOLLLWLk..",
                      ".....kdooOOOOLLLLLk...",
                      "....kddooOOOOLLLkk....",
                      "...kdddooOOOOLkk......",
                      "...kddddooOOkk........",
                      "...kkdddddkk..........",
                      "....kkddkkm...........",
                      ".....kkkmmm...........",
                      "..kkkkkkmmkkkkkkkkk...",
                      ".kOOOOOOOOOOOOOOOOOk..",
                      ".kddddddddddddddddddk.",
                      "..kkkkgkkkkkkkkgkkkk..",
                      "....kgggk.....kgggk..."},
                     {{'k', kOutline}, {'d', kOlive0}, {'o', kOlive1}, {'O', kOlive2},
                      {'L', kOlive3}, {'W', kWhite}, {'m', kMetal1}, {'g', kMetal0}});
}


void SandbagWall(SpriteArt& a) {
  int f = Foot(a);
  for (int r = 0; r < 3; ++r) {
    // Each course is two rows high and one column shorter at either end than the one below. The
    // offset staggers the joints like brickwork: on the 20-wide wall they start at columns 1, 4
    // and 3 from the bottom up.
    int by = f - 1 - r * 2, off = (r % 2) * 2;
    a.rect(1 + r, by, a.width() - 2 - 2 * r, 2, kOlive2);
    a.hline(1 + r, a.width() - 2 - r, by, kOlive3);
    for (int x = 1 + off + r; x < a.width() - 1 - r; x += 4) a.px(x, by + 1, kOlive0);
  }
}

void Barrels(SpriteArt& a) {
  int f = Foot(a);
  const Ramp* rs[3] = {&kBrickRamp, &kMetalRamp, &kBrickRamp};
  for (int i = 0; i < 3; ++i) {
    Cylinder(a, 1 + i * 5, f - 6, 4, 7, *rs[i]);
    a.hline(1 + i * 5, 4 + i * 5, f - 3, (*rs[i])[1]);
  }
  // The fourth barrel fills the six rows directly above the others, over the gap between the first
  // and the second.
  Cylinder(a, 4, f - 12, 4, 6, kBrickRamp);
}

void Crates(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 5, 7, 6, 2, kWoodRamp);
  Cuboid(a, 9, f - 4, 5, 5, 2, kWoodRamp);
  // Drawn after the crate below it, because it stands on that crate's receding roof and has to
  // cover part of it.
  Cuboid(a, 3, f - 11, 5, 5, 2, kWoodRamp);
  a.line(1, f - 5, 7, f, 1, kWood1);
}

void Well(SpriteArt& a) {
  int f = Foot(a);
  Cylinder(a, 2, f - 4, 10, 5, kStoneRamp);
  a.ellipse(7, f - 4, 5, 1.5, kOutline);
  a.vline(2, f - 11, f - 4, kWood0);
  a.vline(11, f - 11, f - 4, kWood0);
  a.hline(2, 11, f - 11, kWood1);
  a.vline(7, f - 10, f - 6, kStone2);
  // The bucket covers the last two rows of the rope, so it has to follow it.
  a.rect(6, f - 7, 3, 2, kWood1);
}

void PumpJack(SpriteArt& a) {
  int f = Foot(a);
  a.line(6, f, 10, f - 9, 1, kMetal0);
  a.line(14, f, 10, f - 9, 1, kMetal0);
  // The beam falls by 3 rows over 18 columns and passes column 10 at about f - 9.3, so it rests on
  // the point where the two legs meet, at f - 9.
  a.line(2, f - 8, 20, f - 11, 2, kMetal2);
  a.poly({{19.0, f - 13.0}, {23.0, f - 11.0}, {22.0, f - 6.0}, {20.0, f - 7.0}}, kMetal1);
  a.vline(21, f - 6, f, kStone3);
  a.rect(1, f - 4, 5, 5, kRed);
  a.ellipse(3, f - 5, 2, 2, kMetal1);
  a.hline(1, 22, f, kStone1);
}

void SatelliteDish(SpriteArt& a) {
  int f = Foot(a);
  a.vline(7, f - 6, f, kMetal0);
  a.rect(5, f - 1, 5, 2, kStone1);
  a.ellipse(7, f - 9, 6, 4, kWhite1);
  // The lighter inner ellipse is smaller and sits one column to the right, which leaves a thicker
  // shaded edge on the left of the dish.
  a.ellipse(8, f - 9, 4, 3, kWhite2);
  a.line(7, f - 9, 11, f - 13, 1, kMetal1);
}

void Camel(SpriteArt& a) {
  int f = Foot(a);
  a.ellipse(9, f - 8, 6, 3, kSand1);
  a.ellipse(9, f - 10, 3, 2.5, kSand1);            // hump
  a.line(14, f - 9, 17, f - 14, 2, kSand1);        // neck
  a.rect(16, f - 15, 4, 2, kSand1);                // head
  // The belly ends at f - 5, so the legs begin one row inside it and no gap can open between them.
  for (int lx : {5, 7, 11, 13}) a.vline(lx, f - 6, f, kSand0);
  a.hline(6, 12, f - 11, kSand2);
  a.px(3, f - 8, kSand0);                          // tail
  a.px(19, f - 15, kOutline);
}

void DeadTree(SpriteArt& a) {
  int f = Foot(a);
  a.vline(6, f - 10, f, kWood0);
  a.vline(7, f - 8, f, kWood1);
  a.line(6, f - 8, 2, f - 14, 1, kWood0);
  a.line(7, f - 9, 11, f - 15, 1, kWood1);
  // The twigs start at the exact middle of the branches: the left branch runs from (6, f - 8) to
  // (2, f - 14) and passes (4, f - 11), the right one passes (9, f - 12). Move a branch and its
  // twig must follow.
  a.line(4, f - 11, 1, f - 11, 1, kWood0);
  a.line(9, f - 12, 12, f - 11, 1, kWood1);
}

void Barriers(SpriteArt& a) {
  int f = Foot(a);
  for (int i = 0; i < 3; ++i) {
    // Barriers are seven columns wide at the base and start eight apart, at 1, 9 and 17. The free
    // column between them is left for the rim, as is column 24 at the right.
    int x = 1 + i * 8;
    a.poly({{x + 0.0, f + 1.0}, {x + 2.0, f - 5.0}, {x + 5.0, f - 5.0}, {x + 7.0, f + 1.0}}, kStone3);
    a.vline(x + 5, f - 4, f, kStone1);
    a.hline(x + 2, x + 4, f - 5, kStone4);
  }
}

void Tyres(SpriteArt& a) {
  int f = Foot(a);
  for (int i = 0; i < 3; ++i) {
    a.rect(1, f - 1 - i * 2, 9, 2, kOutline);
    a.hline(2, 8, f - 1 - i * 2, kStone0);
  }
  a.rect(4, f - 5, 3, 1, kSoot);
}

void PipeStack(SpriteArt& a) {
  int f = Foot(a);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 3 - r; ++i) {
      // A pyramid of three, two and one pipes. Each row up moves half a spacing to the right: the
      // columns are 2, 6, 10, then 4, 8, then 6. The half added to the ellipse centre puts it in
      // the middle of the pixel that becomes the dark bore.
      int x = 2 + i * 4 + r * 2, y = f - 1 - r * 3;
      a.ellipse(x + 0.5, y + 0.5, 2, 2, kMetal1);
      a.px(x, y, kOutline);
      a.px(x - 1, y - 1, kMetal3);
    }
  a.rect(14, f - 2, 8, 3, kMetal1);
  a.hline(14, 21, f - 2, kMetal2);
}

void Trough(SpriteArt& a) {
  int f = Foot(a);
  a.rect(1, f - 3, 14, 4, kStone2);
  a.hline(1, 14, f - 3, kStone3);
  a.hline(2, 13, f - 2, kTeal1);
}

void OilDrumStack(SpriteArt& a) {
  int f = Foot(a);
  for (int i = 0; i < 4; ++i) Cylinder(a, 1 + i * 4, f - 5, 3, 6, i % 2 ? kOliveRamp : kMetalRamp);
}

void Signpost(SpriteArt& a) {
  int f = Foot(a);
  a.vline(2, 1, f, kWood0);
  a.rect(3, 1, 5, 2, kWhite1);
  a.px(8, 2, kWhite1);
}

// One entry of the scenery table. draw is a plain function pointer, so the lambdas that fill it
// cannot capture anything; sizes, seeds and ramps are written into each body instead.
struct Piece {
  const char* name;
  int width, height;
  void (*draw)(SpriteArt&);
  // Wire is too fine for a dark rim: it would read as a solid wall.
  bool rimmed = true;
};

// The body sees the canvas as a. Commas inside a call's parentheses are fine, but one outside them
// would split the macro's arguments.
#define P(name, w, h, body) {name, w, h, [](SpriteArt& a) { body; }}
#define WIRE(name, w, h, body) {name, w, h, [](SpriteArt& a) { body; }, false}

// The order is the numbering: piece n is entry n - 1, so inserting or moving an entry renumbers
// those after it. Names are not unique ("palm" stands three times), so they cannot serve as keys.
// The 59 is repeated in SceneryName.
const Piece kScenery[59] = {
    P("pebbles", 8, 4, Pebbles(a, 0)),
    P("grass tuft", 7, 5, GrassTuft(a)),
    P("stones", 8, 4, Pebbles(a, 1)),
    P("dry twigs", 7, 5, DryTwigs(a)),
    P("tall palm", 36, 40, Palm(a, 36, 2, 9, 1)),
    P("palm", 32, 32, Palm(a, 28, -2, 8, 2)),
    P("young palm", 24, 22, Palm(a, 18, 1, 7, 3)),
    P("leaning palm", 36, 36, Palm(a, 31, 6, 8, 4)),
    P("palm", 30, 28, Palm(a, 24, -3, 8, 5)),
    P("old palm", 38, 44, Palm(a, 40, -4, 9, 6)),
    P("bush", 12, 8, Bush(a, 1, false)),
    P("large bush", 18, 10, Bush(a, 2, false)),
    P("scrub", 10, 6, Bush(a, 3, true)),
    P("dry bush", 14, 8, Bush(a, 4, true)),
    P("rock", 12, 8, Rock(a, 1, kStoneRamp)),
    P("boulder", 18, 12, Rock(a, 2, kSandRamp)),
    // Outlined by its own rows.
    {"Patriot launcher", 22, 18, [](SpriteArt& a) { PatriotLauncher(a); }, false},
    P("sandstone", 14, 14, Rock(a, 4, kSandRamp)),
    P("rail fence", 26, 10, RailFence(a)),
    WIRE("barbed wire", 34, 10, BarbedWire(a)),
    WIRE("wire fence", 29, 13, ChainFence(a)),
    P("mud wall", 24, 9, MudWall(a, false, 1)),
    P("dune", 48, 9, Dune(a, 0.6, 1)),
    P("low dune", 40, 6, Dune(a, 0.45, 2)),
    P("long dune", 64, 8, Dune(a, 0.7, 3)),
    P("sand drift", 30, 5, Dune(a, 0.5, 4)),
    P("telegraph pole", 9, 30, TelegraphPole(a)),
    P("street lamp", 10, 24, StreetLamp(a)),
    P("flag", 11, 26, FlagPole(a, kRed, kWhite, kOutline)),
    P("radio mast", 11, 38, RadioMast(a)),
    P("road sign", 9, 14, RoadSign(a)),
    P("burnt-out car", 23, 11, CarWreck(a, kBrickRamp, 1)),
    P("tank wreck", 28, 14, TankWreck(a, 2)),
    P("truck wreck", 25, 12, TruckWreck(a, 3)),
    P("burnt-out bus", 32, 12, BusWreck(a, 4)),
    P("aircraft tail", 24, 19, PlaneTail(a, 5)),
    P("bedouin tent", 26, 12, BedouinTent(a)),
    P("army tent", 24, 11, ArmyTent(a)),
    P("small tent", 13, 9, PupTent(a)),
    P("market awning", 16, 13, Awning(a)),
    P("sandbag wall", 20, 9, SandbagWall(a)),
    P("oil drums", 17, 14, Barrels(a)),
    P("crates", 17, 14, Crates(a)),
    P("well", 14, 14, Well(a)),
    P("oil pump", 25, 16, PumpJack(a)),
    P("satellite dish", 15, 16, SatelliteDish(a)),
    P("camel", 21, 18, Camel(a)),
    P("dead tree", 14, 18, DeadTree(a)),
    P("broken wall", 26, 9, MudWall(a, true, 2)),
    P("concrete barriers", 25, 8, Barriers(a)),
    P("tyres", 11, 8, Tyres(a)),
    P("pipes", 23, 10, PipeStack(a)),
    P("trough", 16, 6, Trough(a)),
    P("fuel drums", 17, 8, OilDrumStack(a)),
    P("dune ridge", 56, 10, Dune(a, 0.35, 5)),
    P("rocks", 16, 10, Rock(a, 6, kStoneRamp)),
    P("bush", 10, 7, Bush(a, 7, false)),
    P("palm", 28, 26, Palm(a, 22, 2, 7, 8)),
    P("signpost", 10, 8, Signpost(a)),
};

#undef P
#undef WIRE

}  // namespace

const char* SceneryName(int number) {
  return number >= 1 && number <= 59 ? kScenery[number - 1].name : "";
}

// The number must be 1 to 59, as it is used as an index without a test. The rim comes after the
// drawing because it follows the finished silhouette.
SpriteArt SceneryArt(int number) {
  const Piece& p = kScenery[number - 1];
  SpriteArt a(p.width, p.height);
  p.draw(a);
  if (p.rimmed) a.outline();
  return a;
}

/*
 * Paints lit solids from five-tone ramps and wears finished art down into damaged stages. The
 * solids choose a ramp level for each column or pixel; Darker and Lighter find an ink in the same
 * ramps again, so soot and rubble can shade pixels without knowing what drew them. DamagedStage
 * copies the intact art, measures it, cuts and scorches it, heaps rubble at its foot and outlines
 * it again. Its holes, cuts and heaps share one ArtRandom, so adding or moving a single draw
 * changes the random choices after it.
 */
#include "sprite_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

const Ramp kSandRamp = {kSand0, kSand1, kSand2, kSand3, kSand4};
// Some inks sit in more than one ramp, and Darker and Lighter use the first ramp in their list
// that holds the ink. kStone2 is found here before kStoneRamp, so it lightens to kWhite0 and
// darkens to soot.
const Ramp kWhiteRamp = {kStone2, kWhite0, kWhite1, kWhite2, kWhite};
const Ramp kStoneRamp = {kStone0, kStone1, kStone2, kStone3, kStone4};
const Ramp kMetalRamp = {kStone0, kMetal0, kMetal1, kMetal2, kMetal3};
const Ramp kOliveRamp = {kOutline, kOlive0, kOlive1, kOlive2, kOlive3};
const Ramp kBrickRamp = {kWood0, kBrick0, kBrick1, kBrick2, kSand3};
const Ramp kTealRamp = {kOutline, kTeal0, kTeal1, kTeal2, kTeal3};
const Ramp kGoldRamp = {kWood0, kGold0, kGold1, kGold2, kWhite2};
const Ramp kLeafRamp = {kOutline, kLeaf0, kLeaf1, kLeaf2, kLeaf3};
const Ramp kWoodRamp = {kOutline, kWood0, kWood1, kWood2, kSand3};

// The box takes depth more columns on the right and, with its roof, depth more rows on top: x = 1,
// w = 15, depth = 3 covers columns 1 to 18.
void Cuboid(SpriteArt& a, int x, int y, int w, int h, int depth, const Ramp& r,
            bool flat_roof) {
  a.rect(x, y, w, h, r[2]);
  // The light falls from the upper left: a lit top edge and left edge.
  a.hline(x, x + w - 1, y, r[3]);
  a.vline(x, y, y + h - 1, r[3]);
  // Each side column starts one row higher than the last. The pixel just above each is left
  // undrawn by side and roof alike, and outline() later makes it the dark edge between them.
  for (int i = 0; i < depth; ++i)
    a.vline(x + w + i, y - i, y + h - 2 - i, r[1]);
  if (flat_roof)
    for (int j = 0; j < depth; ++j)
      a.hline(x + 1 + j, x + w - 1 + j, y - 1 - j, j == depth - 1 ? r[3] : r[4]);
}

void Windows(SpriteArt& a, int x, int y, int count, int pane_w, int pane_h,
             int gap, Ink pane, Ink sill) {
  for (int i = 0; i < count; ++i) {
    // Panes repeat at pane width plus gap: x = 3, width 2 and gap 3 give columns 3, 8 and 13. The
    // sill takes one more row below the pane.
    int wx = x + i * (pane_w + gap);
    a.rect(wx, y, pane_w, pane_h, pane);
    if (pane_w > 1 && pane_h > 2) a.px(wx, y, kGlass1);
    if (sill != kNone) a.hline(wx, wx + pane_w - 1, y + pane_h, sill);
  }
}

void Door(SpriteArt& a, int x, int y, int w, int h, bool arched, Ink ink) {
  a.rect(x, y, w, h, ink);
  // The corners are rounded by copying the pixel beside them, so the wall must be drawn first.
  // Doors under three columns stay square, as they would lose their whole top row.
  if (arched && w >= 3) {
    a.px(x, y, kNone == ink ? kNone : a.at(x - 1, y));
    a.px(x + w - 1, y, a.at(x + w, y));
  }
}

void Dome(SpriteArt& a, double cx, int base, double rx, double ry,
          const Ramp& r) {
  for (int y = static_cast<int>(base - ry) - 1; y <= base; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1;
         ++x) {
      // Pixel centres are measured in units of the radii, so 1.0 is the rim. Row base is included,
      // which gives ry = 8 nine rows.
      double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - base) / ry;
      double d = nx * nx + ny * ny;
      if (d > 1.0) continue;
      // Light from the upper left.
      double nz = std::sqrt(std::max(0.0, 1.0 - d));
      // Dot product of the surface normal with a light from the upper left, y pointing down. At nx
      // = ny = -0.5, nz is 0.71 and lit about 0.99, level 4; at nx = 0.8, ny = -0.2 lit is about
      // 0.05, level 1.
      double lit = -0.55 * nx - 0.45 * ny + 0.7 * nz;
      int level = lit > 0.95 ? 4 : lit > 0.7 ? 3 : lit > 0.35 ? 2 : 1;
      a.px(x, y, r[level]);
    }
}

void Cylinder(SpriteArt& a, int x, int y, int w, int h, const Ramp& r) {
  for (int i = 0; i < w; ++i) {
    double t = (i + 0.5) / w;  // 0 left .. 1 right
    // The brightest band lies left of the middle: five columns get levels 3, 4, 3, 2, 1.
    int level = t < 0.18 ? 3 : t < 0.38 ? 4 : t < 0.62 ? 3 : t < 0.82 ? 2 : 1;
    a.vline(x + i, y, y + h - 1, r[level]);
  }
}

// The checkerboard test halves the effect, so 35 percent changes about one matching pixel in six.
// A random number is drawn just for pixels that pass both tests, so what was painted before shapes
// the pattern.
void Dither(SpriteArt& a, int x, int y, int w, int h, Ink over, Ink with,
            int percent, uint32_t seed) {
  ArtRandom rnd(seed);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (a.at(i, j) == over && ((i + j) % 2 == 0) && rnd.chance(percent))
        a.px(i, j, with);
}

Ink Darker(Ink ink, int steps) {
  const Ramp* ramps[] = {&kSandRamp, &kWhiteRamp, &kStoneRamp, &kMetalRamp,
                         &kOliveRamp, &kBrickRamp, &kTealRamp, &kGoldRamp,
                         &kLeafRamp, &kWoodRamp};
  if (ink == kOutline || ink == kSoot) return kOutline;
  if (ink == kGlass0 || ink == kGlass1) return kOutline;
  // Flame cools one step at a time, whatever steps says.
  if (ink >= kFire0 && ink <= kFire3) return ink == kFire0 ? kSoot : static_cast<Ink>(ink - 1);
  // The darkest tone of a ramp is never returned: kSand3 by 2 gives kSand1, but kSand1 by 1 would
  // reach index 0 and gives soot. Inks in no ramp, such as kRed, also end as soot.
  for (const Ramp* r : ramps)
    for (int i = 0; i < 5; ++i)
      if ((*r)[i] == ink) return i - steps >= 1 ? (*r)[i - steps] : kSoot;
  return kSoot;
}

Ink Lighter(Ink ink) {
  const Ramp* ramps[] = {&kSandRamp, &kWhiteRamp, &kStoneRamp, &kMetalRamp,
                         &kOliveRamp, &kBrickRamp, &kTealRamp, &kGoldRamp,
                         &kLeafRamp, &kWoodRamp};
  if (ink == kSoot || ink == kOutline) return kStone0;
  if (ink == kAsh) return kStone3;
  // The last tone is left out of the search, so an ink that is nowhere but at the top, such as
  // kSand4, comes back unchanged.
  for (const Ramp* r : ramps)
    for (int i = 0; i < 4; ++i)
      if ((*r)[i] == ink) return (*r)[i + 1];
  return ink;
}

void Char(SpriteArt& a, int percent, uint32_t seed) {
  ArtRandom rnd(seed);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.opaque(x, y) && rnd.chance(percent)) a.px(x, y, Darker(a.at(x, y), 2));
}

namespace {

struct Extent {
  std::vector<int> top;  // first opaque row per column, -1 for none
  int left = 0, right = -1, highest = 0, bottom = 0;
};

// Clear art gives left = width and right = -1. DamagedStage indexes columns from left, so it needs
// art with something drawn.
Extent Measure(const SpriteArt& a) {
  Extent e;
  e.top.assign(a.width(), -1);
  e.left = a.width();
  e.highest = a.height();
  for (int x = 0; x < a.width(); ++x)
    for (int y = 0; y < a.height(); ++y)
      if (a.opaque(x, y)) {
        if (e.top[x] < 0) e.top[x] = y;
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.highest = std::min(e.highest, y);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

// A blast hole: black core (or fire), scorched ring, soot climbing above.
void Hole(SpriteArt& a, int cx, int cy, double r, bool burning, ArtRandom& rnd) {
  int reach = static_cast<int>(r + 3);
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x) {
      if (!a.opaque(x, y)) continue;
      // The jitter only adds distance, so holes come out ragged and no larger than r; the factor
      // on y makes them wider than tall.
      double d = std::hypot(x - cx, (y - cy) * 1.15) + rnd.range(0, 8) / 10.0;
      if (d < r) {
        Ink core = kOutline;
        // With r = 3, a burning hole is flame below 1.35, ember below 2.25 and soot out to 3; a
        // cold one is black to 2.1, then soot.
        if (burning && d < r * 0.45) core = rnd.chance(50) ? kFire3 : kFire2;
        else if (burning && d < r * 0.75) core = kFire1;
        else if (d > r * 0.7) core = kSoot;
        a.px(x, y, core);
      } else if (d < r + 2.2 && rnd.chance(75)) {
        a.px(x, y, Darker(a.at(x, y), 2));
      }
    }
  // Smoke stains the wall above the hole.
  for (int k = 1; k < 8; ++k) {
    // The stain thins with height: 62 percent on the first row, 14 on the seventh.
    int y = cy - static_cast<int>(r) - k;
    for (int x = cx - 1; x <= cx + 1; ++x)
      if (a.opaque(x, y) && a.at(x, y) != kOutline && rnd.chance(70 - k * 8))
        a.px(x, y, Darker(a.at(x, y), 1));
  }
}

// A heap of broken blocks, h[x] rows high at column x: chunks two rows
// high and two or three wide, each lit on top and darker in the heap's
// shadow near the ground.
void Heap(SpriteArt& a, const std::vector<int>& h, int bottom,
          const std::vector<Ink>& inks, ArtRandom& rnd) {
  int top = 0;
  for (int v : h) top = std::max(top, v);
  for (int row = 0; row * 2 < top; ++row) {
    int y0 = bottom - row * 2 - 1;
    // Starting up to two columns off the canvas shifts the joints from row to row.
    for (int x = -rnd.range(0, 2); x < a.width();) {
      int cw = rnd.range(2, 3);
      Ink ink = inks[rnd.range(0, static_cast<int>(inks.size()) - 1)];
      for (int dx = 0; dx < cw; ++dx)
        for (int dy = 0; dy < 2; ++dy) {
          int px = x + dx, py = y0 + dy;
          // Trims the chunk to the profile: a height of 3 fills bottom and the two rows above, 0
          // fills nothing. h needs an element for each canvas column.
          if (px < 0 || px >= a.width() || bottom - py >= h[px]) continue;
          Ink c = ink;
          if (dy == 0 && rnd.chance(75)) c = Lighter(ink);
          if (dx == cw - 1 && rnd.chance(35)) c = Darker(ink, 1);
          if (row * 2 < h[px] / 3 && rnd.chance(50)) c = Darker(c, 1);
          a.px(px, py, c);
        }
      x += cw;
    }
  }
}

std::vector<Ink> RubbleInks(const SpriteArt& a) {
  // Mostly broken concrete, ash and soot; the building's own materials
  // show in it, a shade darker for the dust and smoke on them.
  std::vector<Ink> inks = {kStone1, kStone2, kSoot, kAsh, kSand1, kStone1, kSoot};
  for (int y = 0; y < a.height(); y += 3)
    for (int x = 0; x < a.width(); x += 3) {
      // Seven base inks and a cap of twelve leave room for five samples, taken from the top down.
      // Repeats are kept and make an ink likelier.
      Ink i = a.at(x, y);
      if (i != kNone && i != kOutline && i != kGlass0 && i != kGlass1 &&
          inks.size() < 12)
        inks.push_back(Darker(i, 1));
    }
  return inks;
}

}  // namespace

SpriteArt DamagedStage(const SpriteArt& intact, int stage, uint32_t seed) {
  SpriteArt a = intact;
  ArtRandom rnd(seed * 7919u + static_cast<uint32_t>(stage));
  // Measured once, before any damage, so e.top keeps the old roofline while pixels below it
  // disappear.
  Extent e = Measure(a);
  int width = e.right - e.left + 1;
  int height = e.bottom - e.highest + 1;
  std::vector<Ink> rubble = RubbleInks(intact);

  auto pick_wall = [&](int margin_top, int margin_bottom, int* px, int* py) {
    // A column can be open below its top, as between the legs of a tower, so misses are normal.
    // After 40 tries the caller skips the hole.
    for (int tries = 0; tries < 40; ++tries) {
      int x = rnd.range(e.left + 2, std::max(e.left + 2, e.right - 2));
      if (e.top[x] < 0) continue;
      int lo = e.top[x] + margin_top, hi = e.bottom - margin_bottom;
      if (hi < lo) continue;
      int y = rnd.range(lo, hi);
      if (a.opaque(x, y) && a.at(x, y) != kOutline) {
        *px = x;
        *py = y;
        return true;
      }
    }
    return false;
  };

  if (stage == 1 || stage == 2) {
    // One hole for each 260 pixels of extent: 30 x 26 gives 3 in stage 1 and 5 in stage 2.
    int holes = std::clamp(width * height / 260, 1, 5) + (stage == 2 ? 2 : 0);
    for (int i = 0; i < holes; ++i) {
      int x, y;
      if (!pick_wall(2, 3, &x, &y)) continue;
      double r = stage == 1 ? 1.2 + rnd.range(0, 9) / 10.0
                            : 1.8 + rnd.range(0, 15) / 10.0;
      Hole(a, x, y, r, stage == 2 && rnd.chance(60), rnd);
    }
    // A bite out of the roofline.
    int bites = stage == 1 ? 1 : 2;
    for (int b = 0; b < bites; ++b) {
      int bx = rnd.range(e.left + 1, std::max(e.left + 1, e.right - 1));
      if (e.top[bx] < 0) continue;
      double r = stage == 1 ? 1.5 + rnd.range(0, 10) / 10.0 : 2.5 + rnd.range(0, 15) / 10.0;
      int by = e.top[bx];
      for (int y = by - 4; y <= by + 5; ++y)
        for (int x = bx - 5; x <= bx + 5; ++x) {
          double d = std::hypot(x - bx, y - by) + rnd.range(0, 7) / 10.0;
          if (d < r) a.px(x, y, kNone);
          else if (d < r + 1.5 && a.opaque(x, y)) a.px(x, y, Darker(a.at(x, y), 2));
        }
    }
  }

  if (stage == 2) {
    // One side has caved in: the upper corner is gone down a ragged line
    // and its bricks lie at the foot of the wall.
    bool left = rnd.chance(50);
    std::vector<int> heap(a.width(), 0);
    int span = std::max(3, width * 55 / 100);
    int deepest = e.highest + height * 45 / 100;
    for (int i = 0; i < span; ++i) {
      int x = left ? e.left + i : e.right - i;
      // t falls from 1 at the outer edge towards 0, so the cut is deepest there, 45 percent of the
      // height, and climbs to the roofline further in. The heap is highest at the same edge.
      double t = 1.0 - static_cast<double>(i) / span;
      int cut = e.highest + static_cast<int>((deepest - e.highest) * t) +
                rnd.range(-1, 1);
      for (int y = 0; y < cut && y < a.height(); ++y) a.px(x, y, kNone);
      for (int y = cut; y < cut + 2; ++y)
        if (a.opaque(x, y)) a.px(x, y, Darker(a.at(x, y), 2));
      // px() clips by itself, but this index does not, and the minimum span of 3 can outrun narrow
      // art.
      if (x >= 0 && x < a.width())
        heap[x] = static_cast<int>(2 + 3 * t) + rnd.range(0, 1);
    }
    // Charred before the heap is laid, so the rubble keeps its own tones.
    Char(a, 12, seed + 3);
    Heap(a, heap, e.bottom, rubble, rnd);
  }

  if (stage == 3) {
    // What still stands: a ragged stump, a broken wall or two, the rest a
    // scorched heap.
    int stump = std::max(2, height * 26 / 100);
    int row = e.bottom - stump;
    std::vector<int> cut(a.width(), a.height());
    for (int x = e.left; x <= e.right; ++x) {
      // A random walk, held within two rows of the stump height so that it cannot drift away.
      row = std::clamp(row + rnd.range(-1, 1), e.bottom - stump - 2, e.bottom - stump + 2);
      cut[x] = row;
    }
    int walls = width > 24 ? 2 : 1;
    for (int w = 0; w < walls; ++w) {
      int wx = rnd.range(e.left + 1, std::max(e.left + 1, e.right - 4));
      // Even a tower leaves no more than a storey or two standing.
      int wtop = e.bottom - std::min(height * (45 + rnd.range(0, 15)) / 100, 12);
      // The bound is drawn again at each test, giving two or three columns; moving it out of the
      // loop would shift the later random choices. Taking the lower of the wall top and the old
      // roofline keeps the scorching on drawn pixels.
      for (int x = wx; x < wx + rnd.range(2, 3) && x <= e.right; ++x)
        cut[x] = std::max(wtop + rnd.range(0, 2), e.top[x] < 0 ? wtop : e.top[x]);
    }
    for (int x = 0; x < a.width(); ++x) {
      for (int y = 0; y < cut[x] && y < a.height(); ++y) a.px(x, y, kNone);
      // The broken tops are scorched black.
      for (int y = cut[x]; y < cut[x] + 2 && y < a.height(); ++y)
        if (a.opaque(x, y)) a.px(x, y, Darker(a.at(x, y), 3));
    }
    Char(a, 35, seed + 5);
    double mid = (e.left + e.right) / 2.0, half = std::max(1.0, width / 2.0);
    int mound = std::max(3, height * 22 / 100 + 2);
    std::vector<int> heap(a.width(), 0);
    for (int x = e.left; x <= e.right; ++x) {
      double u = (x - mid) / half;
      // Half an ellipse: a height of 40 gives a mound of 10 in the middle, falling to at least 1
      // at the sides.
      heap[x] = std::max(1, static_cast<int>(mound * std::sqrt(std::max(0.0, 1.0 - u * u))) +
                                rnd.range(0, 1));
    }
    Heap(a, heap, e.bottom, rubble, rnd);
    // Embers in the heap.
    for (int k = 0; k < width / 10 + 1; ++k) {
      int x = rnd.range(e.left + 2, std::max(e.left + 2, e.right - 2));
      a.px(x, e.bottom - rnd.range(0, 2), kFire1);
    }
  }
  // Runs after the cutting so that fresh edges and hole rims get their dark line too.
  a.outline();
  // Nothing may sink below the intact foot, or the stages would not stand
  // on the same ground.
  for (int y = e.bottom + 1; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) a.px(x, y, kNone);
  return a;
}

// Bank 1: the twenty-four kinds of building that stand on the ground strip
// of the Scud and Tomahawk missions, each intact and in three stages of
// damage. Every stage keeps the intact canvas, so a layout's y puts all four
// on the same ground.
#include <cmath>

#include "sprite_shapes.h"
#include "sprites_banks.h"

namespace {

// The last body row; the outline adds the dark foot line under it.
int Foot(const SpriteArt& a) { return a.height() - 2; }

// Each course is two rows high, so the stack fills y to y + 2 * rows - 1. Seams come every four
// columns and shift by two on odd courses, like brickwork; the top course is drawn in by a pixel
// at both ends.
void Sandbags(SpriteArt& a, int x, int y, int w, int rows) {
  for (int r = 0; r < rows; ++r) {
    int by = y + r * 2, off = (r % 2) * 2;
    a.rect(x + (r == 0 ? 1 : 0), by, w - (r == 0 ? 2 : 0), 2, kSand2);
    a.hline(x + 1, x + w - 2, by, kSand3);
    for (int i = x + off; i < x + w; i += 4) a.px(i, by + 1, kSand0);
  }
}

void AntiAircraftGun(SpriteArt& a) {
  // The gun stands on fixed rows while the sandbags hang from f. On a canvas 13 high f is 11, so
  // the bags fill rows 8 to 11, right under the mount's rows 5 to 7; another height would part or
  // overlap them.
  int f = Foot(a);
  // Twin barrels raised at the sky; the sandbags in front hide the breech.
  a.line(6.5, 7.5, 12.5, 0.5, 1, kMetal1);
  a.line(8.5, 7.5, 14.5, 0.5, 1, kMetal2);
  a.px(12, 0, kMetal3);
  a.px(14, 0, kMetal3);
  a.rect(4, 5, 8, 3, kOlive1);
  a.hline(4, 11, 5, kOlive3);
  a.vline(4, 5, 7, kOlive2);
  a.px(3, 4, kOlive2);  // the gunner's seat back
  a.px(3, 5, kOlive1);
  Sandbags(a, 1, f - 3, 16, 2);
}

void FlatHouse(SpriteArt& a) {
  int f = Foot(a);
  // With f = 18 the front fills rows 7 to 18 and the roof 4 to 6. The stair hut reaches up to row
  // 1, which leaves row 0 for the outline.
  Cuboid(a, 1, f - 11, 15, 12, 3, kSandRamp);
  // Kept inside the lit top and left edges, and done before the door and windows are drawn over
  // it.
  Dither(a, 2, f - 10, 13, 10, kSand2, kSand1, 35, 2);
  // Stair hut on the roof, and a water tank.
  Cuboid(a, 9, f - 15, 5, 3, 2, kSandRamp);
  a.rect(4, f - 14, 3, 1, kStone2);
  a.rect(4, f - 15, 3, 1, kStone3);
  Door(a, 3, f - 6, 3, 7, true);
  Windows(a, 9, f - 8, 2, 2, 3, 2);
}

void DomedHouse(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 9, 14, 10, 2, kWhiteRamp);
  // The base is the roof row just above the front, so the dome covers part of the flat roof and
  // must follow the box. It fills rows f - 15 to f - 10, and the gold tip sits on top of it.
  Dome(a, 8, f - 10, 5.5, 5, kWhiteRamp);
  a.px(8, f - 16, kGold2);
  Door(a, 6, f - 5, 3, 6, true, kTeal0);
  Windows(a, 2, f - 6, 1, 2, 2, 0, kGlass0, kNone);
  Windows(a, 11, f - 6, 1, 2, 2, 0, kGlass0, kNone);
}

void Mosque(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 13, 22, 14, 3, kWhiteRamp);
  Dome(a, 12, f - 14, 8, 8, kTealRamp);
  a.vline(12, f - 25, f - 23, kGold1);
  a.px(12, f - 26, kGold2);
  // Two columns are too few for Door to round, so these come out as plain slits; the main door
  // below is four wide and does get its arch.
  for (int i = 0; i < 5; ++i) Door(a, 3 + i * 4, f - 9, 2, 4, true, kGlass0);
  Door(a, 10, f - 5, 4, 6, true, kTeal0);
  // Minaret with its balcony and pointed cap.
  int mx = 27;
  // The box with its side ends at column 25, so the shaft at 27 and its balcony from 26 stand
  // clear of it. The balcony, cap and slits are painted over the shaft and have to come later.
  Cylinder(a, mx, f - 30, 5, 31, kWhiteRamp);
  a.rect(mx - 1, f - 24, 7, 2, kWhite1);
  a.hline(mx - 1, mx + 5, f - 24, kWhite);
  a.poly({{mx - 0.5, f - 30.0}, {mx + 2.5, f - 36.0}, {mx + 5.5, f - 30.0}}, kTeal1);
  a.px(mx + 2, f - 36, kGold2);
  for (int y = f - 20; y < f - 4; y += 6) a.px(mx + 2, y, kGlass0);
}

void WaterTower(SpriteArt& a) {
  int f = Foot(a);
  // Three thin legs, splayed, and one ring of bracing.
  a.line(3.5, f - 20, 1.5, f + 0.5, 1, kMetal2);
  // f + 0.5 is the centre of the foot row, so the splayed legs end on the same row as the straight
  // one.
  a.line(12.5, f - 20, 14.5, f + 0.5, 1, kMetal1);
  a.vline(8, f - 20, f, kMetal2);
  a.hline(3, 13, f - 10, kMetal1);
  Cylinder(a, 2, f - 29, 12, 9, kStoneRamp);
  // The lid is centred on the top edge of the drum. Its lower half overlaps the wall, so it must
  // be drawn after the cylinder.
  a.ellipse(8, f - 29, 6, 2, kStone4);
  a.hline(2, 13, f - 24, kRed);
  a.hline(2, 13, f - 23, kWhite);
}

void OilTank(SpriteArt& a) {
  int f = Foot(a);
  Cylinder(a, 1, f - 11, 22, 12, kWhiteRamp);
  a.ellipse(12, f - 11, 11, 2.5, kWhite2);
  // A smaller, darker ellipse inside the first leaves a bright lip around the tank's top.
  a.ellipse(12, f - 11, 8.5, 1.5, kWhite1);
  a.hline(1, 22, f - 3, kBrick1);
  a.hline(1, 22, f - 2, kBrick0);
  a.line(4, f - 1, 10, f - 11, 1, kStone1);
  // Pipe out to the right.
  a.rect(23, f - 3, 3, 2, kMetal1);
  a.vline(25, f - 3, f, kMetal0);
}

void TwoStoreyHouse(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 20, 16, 21, 3, kSandRamp);
  Dither(a, 2, f - 19, 14, 19, kSand2, kSand3, 25, 7);
  // Two columns painted and one skipped, along the middle row of the roof, give a row of
  // battlements.
  for (int x = 2; x < 17; x += 3) a.rect(x, f - 22, 2, 1, kSand3);
  Windows(a, 3, f - 17, 3, 2, 3, 3);
  // Balcony with its railing on the upper floor.
  a.rect(1, f - 10, 16, 1, kStone2);
  // Posts on odd columns, between the slab below and the rail above. The upper windows with their
  // sills end at f - 14, clear of the rail at f - 12.
  for (int x = 1; x < 17; x += 2) a.px(x, f - 11, kStone1);
  a.hline(1, 16, f - 12, kStone3);
  Door(a, 3, f - 6, 3, 7, true);
  Windows(a, 9, f - 6, 2, 2, 3, 3);
}

void Shops(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 13, 27, 14, 3, kSandRamp);
  a.rect(2, f - 12, 25, 3, kSand3);
  const Ink stripes[3][2] = {{kRed, kWhite}, {kLeaf2, kWhite}, {kTeal1, kWhite2}};
  for (int s = 0; s < 3; ++s) {
    // Shops repeat every nine columns and awnings are eight wide, so one column of wall shows
    // between neighbours.
    int sx = 2 + s * 9;
    a.rect(sx + 1, f - 6, 6, 7, kGlass0);
    a.rect(sx + 2, f - 3, 2, 2, kGold1);   // goods
    a.rect(sx + 5, f - 3, 1, 2, kBrick2);
    for (int i = 0; i < 8; ++i) {
      Ink ink = stripes[s][(i / 2) % 2];
      // Stripes change every two columns, while the length alternates between two and three rows.
      // The longer ones hang into the dark opening at f - 6, so the awning comes after it.
      a.vline(sx + i, f - 8, f - 7 + (i % 2), ink);
    }
    a.px(sx + 4, f - 11, kGlass0);
    a.px(sx + 5, f - 11, kGlass0);
  }
}

// Low enough to sit above the palace and narrow enough to keep clear of
// the small headquarters where the briefing lines the targets up.
void ChemicalPlant(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 12, 24, 13, 3, kStoneRamp);
  // Sawtooth roof of the works hall.
  for (int t = 0; t < 3; ++t) {
    int tx = 2 + t * 7;
    // Each tooth slopes up to the right and drops straight down at tx + 6, with its glass just
    // inside that drop. Teeth start at columns 2, 9 and 16 and cover part of the flat roof.
    a.poly({{tx + 0.0, f - 12.0}, {tx + 6.0, f - 17.0}, {tx + 6.0, f - 12.0}}, kStone3);
    a.vline(tx + 5, f - 16, f - 13, kGlass1);
  }
  Windows(a, 3, f - 9, 5, 2, 2, 2, kGlass0, kNone);
  Door(a, 9, f - 5, 5, 6, false, kMetal0);
  a.hline(9, 13, f - 5, kMetal2);
  // Warning plate.
  a.rect(17, f - 5, 4, 3, kYellow);
  a.px(18, f - 4, kOutline);
  a.px(19, f - 4, kOutline);
  // Stack with red and white bands.
  Cylinder(a, 29, f - 24, 4, 25, kBrickRamp);
  for (int y = f - 24; y < f - 17; y += 4) a.hline(29, 32, y, kWhite1);
  // Storage sphere on legs and its pipe.
  int cx = 38, cy = f - 10;
  // The legs go in first, so that the sphere hides their upper ends.
  a.vline(cx - 3, cy, f, kMetal0);
  a.vline(cx + 3, cy, f, kMetal0);
  Dome(a, cx, cy + 1, 5, 6, kWhiteRamp);
  // Dome gives no more than an upper half, so the lower half is filled in here, with plain bands
  // of shade from left to right. It starts on the dome's base row to hide the join.
  for (int y = cy + 1; y <= cy + 4; ++y)
    for (int x = cx - 5; x <= cx + 5; ++x) {
      double nx = (x + 0.5 - cx) / 5, ny = (y - cy - 0.5) / 4.5;
      if (nx * nx + ny * ny <= 1.0) a.px(x, y, nx < -0.3 ? kWhite1 : nx < 0.4 ? kWhite0 : kStone2);
    }
  // Drawn late so that the pipe crosses the shaded side wall, columns 25 to 27, and meets the
  // stack at 29.
  a.rect(25, f - 7, 4, 2, kMetal1);
  a.hline(25, 28, f - 7, kMetal2);
}

void ApartmentBlock(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 27, 23, 28, 3, kStoneRamp);
  Dither(a, 2, f - 26, 21, 26, kStone2, kStone3, 20, 11);
  for (int floor = 0; floor < 4; ++floor) {
    // A storey is six rows: three of glass, one of sill, one ledge and one of bare wall.
    int y = f - 24 + floor * 6;
    Windows(a, 3, y, 5, 2, 3, 2);
    a.hline(2, 22, y + 4, kStone1);
  }
  // Painted after the storeys, because it cuts through the lowest sill and ledge.
  Door(a, 10, f - 3, 4, 4, false, kGlass0);
  a.rect(5, f - 30, 3, 2, kStone2);  // roof water tank
}

void Hangar(SpriteArt& a) {
  int f = Foot(a);
  int w = a.width() - 4;
  double cx = 1 + w / 2.0;
  for (int y = f - 19; y <= f; ++y)
    for (int x = 1; x < 1 + w; ++x) {
      // ny is the height above the ground line, so the test keeps the upper half of an ellipse
      // with its flat side on row f. The half width comes from the canvas, so the arch follows its
      // size.
      double nx = (x + 0.5 - cx) / (w / 2.0), ny = (f + 1.0 - (y + 0.5)) / 20.0;
      if (nx * nx + ny * ny > 1.0) continue;
      // Corrugated sheet: ribs every other column, lit on the left.
      int level = nx < -0.5 ? 3 : nx < 0.2 ? 2 : 1;
      // Every third column drops one level and the crown gains one, so a rib on the lit left goes
      // from 3 to 2, and one at the crown on the shaded right returns to 1.
      if (x % 3 == 0) level = std::max(0, level - 1);
      if (ny > 0.85) level = std::min(4, level + 1);
      a.px(x, y, kMetalRamp[level]);
    }
  // Wide door with its dark inside.
  a.rect(static_cast<int>(cx) - 9, f - 9, 18, 10, kOutline);
  a.rect(static_cast<int>(cx) - 9, f - 9, 18, 1, kMetal2);
  for (int x = static_cast<int>(cx) - 8; x < cx + 9; x += 4) a.vline(x, f - 8, f, kSoot);
}

void Watchtower(SpriteArt& a) {
  int f = Foot(a);
  Cylinder(a, 4, f - 28, 5, 29, kStoneRamp);
  Cuboid(a, 1, f - 34, 10, 6, 2, kStoneRamp);
  Windows(a, 2, f - 33, 3, 2, 3, 1, kGlass0, kNone);
  a.vline(6, f - 41, f - 37, kMetal0);
  a.px(6, f - 42, kRed);
  // The shaft starts right under the cabin. This ledge covers its first row and runs the full
  // width of the cabin with its side.
  a.hline(1, 12, f - 28, kStone1);
  Door(a, 5, f - 4, 3, 5, false);
}

void SmallHeadquarters(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 2, f - 8, 19, 9, 2, kOliveRamp);
  Dither(a, 3, f - 7, 17, 7, kOlive2, kOlive1, 45, 13);
  // Openings in kOutline are passed over when DamagedStage picks the centre of a hole, and
  // RubbleInks does not sample them.
  Windows(a, 4, f - 6, 3, 2, 1, 4, kOutline, kNone);
  Door(a, 15, f - 5, 3, 6, false, kOutline);
  // Radio mast and a flag over the door.
  a.vline(5, f - 15, f - 10, kMetal0);
  a.line(5, f - 15, 1, f - 10, 1, kMetal1);
  // outline() gives no rim to its own ink, so this pole stays one pixel wide, while the metal mast
  // at column 5 becomes three.
  a.vline(18, f - 14, f - 10, kOutline);
  a.rect(19, f - 14, 3, 2, kRed);
}

void Hut(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 7, 10, 8, 2, kSandRamp);
  // The eaves run to column 13, one past the side wall, and cover the upper row of the box's flat
  // roof.
  a.rect(1, f - 9, 13, 1, kWood1);
  a.hline(1, 13, f - 10, kWood2);
  Door(a, 3, f - 5, 3, 6, false);
  a.px(8, f - 5, kGlass0);
  a.px(9, f - 5, kGlass0);
}

void PalaceHeadquarters(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 8, f - 17, 30, 18, 3, kWhiteRamp);
  // An arcade of pointed arches along the front, and windows above.
  for (int i = 0; i < 6; ++i) {
    int ax = 10 + i * 5;
    // The arch stops at f - 1, so a row of wall is left as a step. The single pixel above the
    // middle column makes the point.
    a.rect(ax, f - 6, 3, 6, kGlass0);
    a.px(ax + 1, f - 7, kGlass0);
  }
  a.hline(8, 37, f - 8, kGold1);
  Windows(a, 11, f - 14, 5, 2, 3, 3);
  Dome(a, 23, f - 18, 8, 7, kGoldRamp);
  a.vline(23, f - 28, f - 26, kGold0);
  a.px(23, f - 29, kGold2);
  // Corner towers with little domes.
  for (int tx : {2, 42}) {
    // The side wall ends at column 40 and the right tower starts at 42; outline() fills the column
    // between them with a dark seam. The left tower meets the front directly at column 8.
    Cylinder(a, tx, f - 22, 6, 23, kWhiteRamp);
    // Overlaps the top row of the shaft, so it has to follow the cylinder.
    Dome(a, tx + 3, f - 22, 3.5, 4, kTealRamp);
    a.px(tx + 3, f - 16, kGlass0);
    a.px(tx + 3, f - 10, kGlass0);
  }
  a.vline(23, f - 33, f - 29, kOutline);
  a.rect(24, f - 33, 4, 2, kLeaf1);
}

void Warehouse(SpriteArt& a) {
  int f = Foot(a);
  // The flat roof is switched off, and the loop below fills the same slanted rows with metal tones
  // instead.
  Cuboid(a, 1, f - 11, 30, 12, 4, kBrickRamp, false);
  // A low pitched roof of sheet metal.
  for (int j = 0; j < 4; ++j) a.hline(2 + j, 30 + j, f - 12 - j, j < 2 ? kMetal2 : kMetal3);
  a.hline(1, 30, f - 11, kMetal1);
  for (int x = 3; x < 30; x += 5) a.vline(x, f - 9, f - 1, kBrick0);
  // Laid over the wall ribs, then slatted on every second row.
  Door(a, 10, f - 8, 10, 9, false, kSoot);
  for (int y = f - 7; y <= f; y += 2) a.hline(10, 19, y, kMetal0);
}

void Shrine(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 2, f - 11, 26, 12, 3, kSandRamp);
  // Three columns are enough for the arch: the top corners take the colour of the wall beside
  // them.
  for (int i = 0; i < 5; ++i) Door(a, 4 + i * 5, f - 8, 3, 5, true, kTeal0);
  Dome(a, 15, f - 12, 10, 10, kGoldRamp);
  // A drum over the lowest two rows of the dome; drawn first, it would vanish behind it.
  a.rect(10, f - 13, 11, 2, kSand3);
  a.vline(15, f - 25, f - 23, kGold0);
  a.px(15, f - 26, kGold2);
  // The minarets come last because they stand in front of the box. One dark column on the right
  // does the shading that Cylinder does elsewhere.
  for (int mx : {1, 27}) {
    a.rect(mx, f - 17, 3, 18, kSand3);
    a.vline(mx + 2, f - 17, f, kSand1);
    a.poly({{mx - 0.5, f - 17.0}, {mx + 1.5, f - 21.0}, {mx + 3.5, f - 17.0}}, kTeal2);
  }
}

void Villa(SpriteArt& a) {
  int f = Foot(a);
  // The house ends at f - 3, not at the foot. The garden wall fills f - 3 to f and carries it to
  // the ground, so it must be kept if the house is moved.
  Cuboid(a, 4, f - 14, 19, 12, 3, kWhiteRamp, false);
  // Red tile roof, hipped.
  a.poly({{3.0, f - 14.0}, {8.0, f - 20.0}, {23.0, f - 20.0}, {27.0, f - 14.0}}, kBrick1);
  a.line(8, f - 20, 23, f - 20, 1, kBrick2);
  for (int y = f - 18; y < f - 14; y += 2) a.hline(5, 25, y, kBrick0);
  Windows(a, 6, f - 11, 3, 3, 3, 3);
  Door(a, 12, f - 7, 3, 5, true);
  // Garden wall in front with a gate.
  a.rect(1, f - 3, 27, 4, kSand3);
  a.hline(1, 27, f - 3, kSand4);
  a.rect(12, f - 2, 4, 3, kWood1);
}

void ScudLauncher(SpriteArt& a) {
  // Painted from back to front: missile, frame, chassis, cab, wheels. The cab's roof row f - 9
  // overlaps the nose, so the order matters.
  int f = Foot(a);
  // The missile lies on its erector, nose forward over the cab, fins aft.
  a.rect(5, f - 11, 29, 3, kOlive2);
  a.hline(5, 33, f - 11, kOlive3);
  a.hline(5, 33, f - 9, kOlive1);
  a.poly({{33.0, f - 11.0}, {39.5, f - 9.5}, {33.0, f - 8.0}}, kOlive1);
  a.px(34, f - 11, kOlive2);
  a.vline(13, f - 11, f - 9, kOlive0);
  a.vline(26, f - 11, f - 9, kOlive0);
  a.poly({{2.0, f - 13.0}, {7.0, f - 11.0}, {7.0, f - 8.0}, {2.0, f - 7.0}}, kOlive1);
  // Erector frame and its ram.
  a.hline(5, 31, f - 7, kMetal0);
  a.line(22, f - 7, 27, f - 8, 1, kMetal1);
  // Chassis and the cab at the front.
  a.rect(2, f - 6, 33, 4, kOlive1);
  a.hline(2, 34, f - 6, kOlive2);
  a.hline(2, 34, f - 3, kOlive0);
  Cuboid(a, 34, f - 8, 6, 6, 1, kOliveRamp);
  a.rect(36, f - 7, 3, 2, kGlass0);
  a.px(36, f - 7, kGlass1);
  for (int wx : {6, 13, 27, 35}) {
    // Centred on row f - 1, a radius of 2.5 reaches from f - 3 to f + 1, the row where other
    // buildings have their foot line. In kOutline the wheels get no rim, so they must reach that
    // row themselves.
    a.ellipse(wx + 0.5, f - 0.5, 2.5, 2.5, kOutline);
    a.px(wx, f - 1, kStone1);
  }
}

void Refinery(SpriteArt& a) {
  // The pipes go in before the columns, so they seem to run behind them.
  int f = Foot(a);
  // Pipe rack joining the columns.
  a.rect(1, f - 8, 40, 2, kMetal1);
  a.hline(1, 40, f - 8, kMetal2);
  a.rect(1, f - 15, 30, 1, kMetal1);
  Cylinder(a, 3, f - 32, 5, 33, kStoneRamp);
  a.rect(2, f - 33, 7, 1, kStone3);
  Cylinder(a, 12, f - 24, 4, 25, kStoneRamp);
  Cylinder(a, 19, f - 28, 6, 29, kWhiteRamp);
  for (int y = f - 26; y < f; y += 5) a.hline(19, 24, y, kStone2);
  // A small tank and the flare stack with its flame.
  Cylinder(a, 28, f - 6, 10, 7, kWhiteRamp);
  // Two columns wide, light on the right, right beside the tank that ends at column 37. The flame
  // above reaches f - 37, row 1 of the canvas, with row 0 left for its rim.
  a.vline(38, f - 34, f, kMetal0);
  a.vline(39, f - 34, f, kMetal1);
  a.px(38, f - 35, kFire1);
  a.px(39, f - 36, kFire2);
  a.px(38, f - 36, kFire2);
  a.px(39, f - 37, kFire3);
  a.px(39, f - 35, kFire3);
}

void FuelDepot(SpriteArt& a) {
  int f = Foot(a);
  // Canopy over the pumps on two posts.
  a.rect(1, f - 15, 24, 2, kWhite1);
  a.hline(1, 24, f - 16, kWhite);
  a.hline(1, 24, f - 13, kRed);
  a.vline(3, f - 12, f, kStone2);
  a.vline(21, f - 12, f, kStone2);
  for (int p : {8, 14}) {
    a.rect(p, f - 5, 3, 6, kRed);
    a.px(p + 1, f - 4, kWhite);
  }
  Cuboid(a, 25, f - 7, 6, 8, 2, kWhiteRamp);
  a.rect(26, f - 4, 2, 3, kGlass0);
}

void TowerBlock(SpriteArt& a) {
  int f = Foot(a);
  Cuboid(a, 1, f - 36, 17, 37, 3, kWhiteRamp);
  // Storeys are five rows apart. Panes two rows high are too small for the glint that Windows
  // adds, so they stay plain dark.
  for (int floor = 0; floor < 7; ++floor) Windows(a, 3, f - 33 + floor * 5, 4, 2, 2, 2);
  // Takes the place of the second window on the lowest storey, at column 7, and so must follow the
  // loop.
  a.rect(7, f - 3, 4, 4, kGlass0);
  a.vline(15, f - 43, f - 40, kMetal0);
}

void Market(SpriteArt& a) {
  int f = Foot(a);
  const Ink cloth[3][2] = {{kBrick2, kSand4}, {kTeal1, kSand4}, {kGold2, kBrick1}};
  for (int s = 0; s < 3; ++s) {
    // Stalls repeat every 11 columns, the width of one awning, so the cloth runs on without a gap.
    int sx = 1 + s * 11;
    a.vline(sx, f - 7, f, kWood0);
    a.vline(sx + 9, f - 7, f, kWood0);
    for (int i = 0; i < 11; ++i) {
      // Halving the distance from the middle gives a shallow peak: the cloth starts at f - 12 in
      // the centre and at f - 10 at both ends.
      int peak = std::abs(i - 5);
      a.vline(sx - 1 + i, f - 12 + peak / 2, f - 8, cloth[s][(i / 2) % 2]);
    }
    a.rect(sx + 1, f - 3, 8, 3, kWood1);
    a.rect(sx + 2, f - 4, 2, 1, kLeaf2);
    a.rect(sx + 5, f - 4, 3, 1, kFire2);
  }
}

void AircraftShelter(SpriteArt& a) {
  int f = Foot(a);
  int w = a.width() - 3;
  double cx = 1 + w / 2.0;
  for (int y = f - 17; y <= f; ++y)
    for (int x = 1; x < 1 + w; ++x) {
      double nx = (x + 0.5 - cx) / (w / 2.0), ny = (f + 1.0 - (y + 0.5)) / 18.0;
      if (nx * nx + ny * ny > 1.0) continue;
      int level = nx < -0.45 ? 3 : nx < 0.25 ? 2 : 1;
      a.px(x, y, kStoneRamp[level]);
    }
  // Covers the whole bounding box, but Dither touches kStone2 alone, so only the middle band is
  // grained; the lit side, the shaded side and the clear corners keep their state.
  Dither(a, 1, f - 17, w, 18, kStone2, kStone3, 15, 17);
  // The lower corners lie at f + 1.0, the bottom edge of row f, so the opening reaches the ground.
  a.poly({{cx - 12, f + 1.0}, {cx - 10, f - 8.0}, {cx + 10, f - 8.0}, {cx + 12, f + 1.0}}, kOutline);
  a.rect(static_cast<int>(cx) - 9, f - 7, 18, 1, kStone1);
}

struct BuildingKind {
  const char* name;
  // Canvas size with room for the outline; the foot line falls on row height - 1. Drawings mostly
  // hang from Foot(), so added height appears above them. Hangar and AircraftShelter follow the
  // width, while the others use fixed columns.
  int width, height;
  void (*draw)(SpriteArt&);
};

// Kind k is entry k - 1.
const BuildingKind kKinds[kBuildingKinds] = {
    {"anti-aircraft gun", 18, 13, AntiAircraftGun},
    {"flat-roofed house", 21, 20, FlatHouse},
    {"domed house", 18, 19, DomedHouse},
    {"mosque", 34, 39, Mosque},
    {"water tower", 17, 33, WaterTower},
    {"oil tank", 27, 17, OilTank},
    {"two-storey house", 21, 26, TwoStoreyHouse},
    {"row of shops", 32, 18, Shops},
    {"chemical weapons plant", 45, 27, ChemicalPlant},
    {"apartment block", 28, 34, ApartmentBlock},
    {"hangar", 44, 22, Hangar},
    {"watchtower", 14, 45, Watchtower},
    {"small headquarters", 24, 17, SmallHeadquarters},
    {"hut", 16, 13, Hut},
    {"palace headquarters", 50, 36, PalaceHeadquarters},
    {"warehouse", 36, 19, Warehouse},
    {"shrine", 31, 28, Shrine},
    {"villa", 29, 23, Villa},
    {"mobile Scud launcher", 43, 17, ScudLauncher},
    {"refinery", 42, 40, Refinery},
    {"fuel depot", 33, 19, FuelDepot},
    {"tower block", 22, 46, TowerBlock},
    {"market", 34, 15, Market},
    {"aircraft shelter", 50, 21, AircraftShelter},
};

}  // namespace

// Kinds outside 1 to kBuildingKinds give an empty name, whereas BuildingArt indexes the table
// unchecked and needs a valid kind.
const char* BuildingName(int kind) {
  return kind >= 1 && kind <= kBuildingKinds ? kKinds[kind - 1].name : "";
}

SpriteArt BuildingArt(int kind, int stage) {
  const BuildingKind& k = kKinds[kind - 1];
  SpriteArt intact(k.width, k.height);
  k.draw(intact);
  // Outlined before any damage, so that DamagedStage measures the foot line as the bottom row and
  // lays its rubble there.
  intact.outline();
  if (stage == 0) return intact;
  // The kind is the seed and DamagedStage mixes in the stage, so each picture is the same on every
  // run. Stages 1 to 3 have damage defined.
  return DamagedStage(intact, stage, static_cast<uint32_t>(kind));
}

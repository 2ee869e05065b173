// TRV1.DAT: the Scud mission's sprites (Scuds, Patriots and their bursts,
// the chopper, the jets) and the fourteen settlement layouts.
//
// Every moving image here is wiped by the mission with a fixed rectangle
// copied back from the clean picture, so each one is drawn to stay inside
// the rectangle that wipes it (see the comments at each image). The layouts
// are in scud_layouts.cpp.
#include <cmath>
#include <string>

#include "dataset.h"
#include "missions/scud/scud_data.h"
#include "scud_layouts.h"
#include "sprite.h"
#include "sprite_art.h"
#include "sprites_trv.h"

namespace {

// ---- Scuds: olive bodies, pale nose, a flame at the tail -------------------
// Wiped as 16 x 12 from the image origin every frame; the nose points down
// and to the left, where the missile is going.

const std::initializer_list<ArtKey> kScudInks = {
    {'k', kOutline}, {'d', kOlive0}, {'o', kOlive1}, {'O', kOlive2},
    {'L', kOlive3},  {'w', kWhite1}, {'W', kWhite},  {'r', kFire1},
    {'y', kFire2},   {'Y', kFire3},  {'s', kAsh}};

SpriteArt ScudFlat() {
  return ArtFromRows({"..........ssyY..",
                      "......kkdOLyr...",
                      "...kdooOLk......",
                      ".wkooOk.........",
                      "Wwk............."},
                     kScudInks);
}

SpriteArt ScudShallow() {
  return ArtFromRows({"............sy..",
                      "..........sYr...",
                      ".........dLy....",
                      ".......kOLk.....",
                      ".....kdOk.......",
                      "...kdoO.........",
                      ".wkoO...........",
                      "Wwk............."},
                     kScudInks);
}

SpriteArt ScudDiagonal() {
  return ArtFromRows({"...........s....",
                      "..........sY....",
                      ".........dYr....",
                      "........kOL.....",
                      ".......dOk......",
                      "......dOk.......",
                      ".....dOk........",
                      "....doL.........",
                      "...koO..........",
                      "..wkO...........",
                      ".Ww.............",
                      "W..............."},
                     kScudInks);
}

SpriteArt ScudSteep() {
  return ArtFromRows({"........s.......",
                      "........Y.......",
                      ".......yr.......",
                      ".......dL.......",
                      "......kO........",
                      "......dO........",
                      ".....dOk........",
                      ".....dO.........",
                      "....kO..........",
                      "....dO..........",
                      "...wk...........",
                      "...W............"},
                     kScudInks);
}

// A ragged fireball: smoke outside, flame inside, a white-hot heart. Drawn
// 9 left and 5 up from the missile, wiped as 34 x 22 from there.
SpriteArt Fireball(int w, int h, double cx, double cy, double rx, double ry,
                   uint32_t seed, bool smoke) {
  SpriteArt art(w, h);
  ArtRandom rnd(seed);
  if (smoke) art.ellipse(cx, cy, rx, ry, kSoot);
  art.ellipse(cx, cy, rx * 0.86, ry * 0.84, kFire0);
  art.ellipse(cx - 0.5, cy + 0.5, rx * 0.68, ry * 0.66, kFire1);
  art.ellipse(cx, cy, rx * 0.46, ry * 0.44, kFire2);
  art.ellipse(cx + 0.5, cy - 0.5, rx * 0.24, ry * 0.24, kFire3);
  // Tongues of flame and drifting smoke break up the edge.
  for (int i = 0; i < 14; ++i) {
    const double a = rnd.range(0, 359) * 3.14159265 / 180.0;
    const double r = 0.55 + rnd.range(0, 40) / 100.0;
    const double x = cx + std::cos(a) * rx * r, y = cy + std::sin(a) * ry * r;
    art.ellipse(x, y, 1.2 + rnd.range(0, 10) / 10.0, 1.0 + rnd.range(0, 6) / 10.0,
                i % 3 == 0 ? kAsh : (i % 3 == 1 ? kFire1 : kFire0));
  }
  // Bites out of the rim so it never reads as a plain oval.
  for (int i = 0; i < 10; ++i) {
    const double a = rnd.range(0, 359) * 3.14159265 / 180.0;
    const double x = cx + std::cos(a) * rx * 1.02, y = cy + std::sin(a) * ry * 1.02;
    art.eraseShape([&](cairo_t* cr) {
      cairo_arc(cr, x, y, 1.3 + rnd.range(0, 8) / 10.0, 0, 6.2832);
      cairo_fill(cr);
    });
  }
  for (int i = 0; i < 8; ++i) {
    const int x = static_cast<int>(cx) + rnd.range(-static_cast<int>(rx * 0.5), static_cast<int>(rx * 0.5));
    const int y = static_cast<int>(cy) + rnd.range(-static_cast<int>(ry * 0.5), static_cast<int>(ry * 0.5));
    art.px(x, y, kFire3);
  }
  return art;
}

SpriteArt ScudExplosion() { return Fireball(34, 22, 16.5, 11.0, 16.0, 10.5, 91, true); }

// ---- Patriots: dark body, white nose, a white-hot flame --------------------
// Wiped as 6 x 6 from the origin, which is where the missile is. The dark
// body carries it over the pale skies, nose and flame over the dark ones.

const std::initializer_list<ArtKey> kPatriotInks = {
    {'W', kWhite}, {'k', kOutline}, {'m', kMetal0}, {'r', kFire2}, {'y', kFire3}};

SpriteArt PatriotSteep() {  // up and a little right
  return ArtFromRows({"...W..",
                      "...k..",
                      "..mk..",
                      "..k...",
                      "..y...",
                      ".r...."},
                     kPatriotInks);
}

SpriteArt PatriotHigh() {  // up and right, about 55 degrees
  return ArtFromRows({"....W.",
                      "....k.",
                      "...km.",
                      "..k...",
                      ".y....",
                      "r....."},
                     kPatriotInks);
}

SpriteArt PatriotMiddle() {  // about 35 degrees
  return ArtFromRows({"......",
                      "....kW",
                      "..mk..",
                      ".yk...",
                      "r.....",
                      "......"},
                     kPatriotInks);
}

SpriteArt PatriotLow() {  // nearly flat
  return ArtFromRows({"......",
                      "......",
                      "...kkW",
                      "rym...",
                      "......",
                      "......"},
                     kPatriotInks);
}

// The proximity burst: a white star that the fireball follows. The small
// one must stay inside 16 x 8 (the bomb's wipe), the large one 28 x 16.
SpriteArt SmallBurst() {
  return ArtFromRows({".......y........",
                      "...r...Y...r....",
                      "....yyYWYyy.....",
                      ".ryYYWWWWWYYyr..",
                      "....yyYWYyy.....",
                      "...r...Y...r....",
                      ".......y........"},
                     {{'r', kFire1}, {'y', kFire2}, {'Y', kFire3}, {'W', kWhite}});
}

SpriteArt LargeBurst() {
  SpriteArt art = Fireball(28, 16, 13.5, 7.5, 12.5, 7.2, 17, false);
  art.hline(1, 26, 7, kFire2);
  art.vline(13, 0, 15, kFire2);
  art.ellipse(13.5, 7.5, 4.0, 2.6, kFire3);
  art.ellipse(13.5, 7.5, 2.0, 1.2, kWhite);
  return art;
}

// ---- The chopper: flies right, rotor turning every frame --------------------
// It moves 2 pixels a frame and the mission wipes only a few strips of the
// last image (tail, rotor mast, rotor tips, skid), so every row starts in
// such a strip and the two frames differ only inside them.

const std::initializer_list<ArtKey> kChopperInks = {
    {'k', kOutline}, {'d', kOlive0}, {'o', kOlive1}, {'O', kOlive2},
    {'L', kOlive3},  {'g', kGlass0}, {'G', kGlass1}, {'m', kMetal0},
    {'M', kMetal2},  {'n', kMetal1}, {'s', kStone1}};

SpriteArt ChopperFrame(bool first) {
  // The blur of the main rotor swaps its light and dark halves, and the
  // tail rotor turns from upright to flat.
  if (first) {
    return ArtFromRows({".............MMMMMMMMMMmmmmmmmmnnnnnnnn..",
                        "..................kmk...................",
                        "..m..............kdoooOk................",
                        "..m.............kdoooOOLLk..............",
                        "..m............kddooooOOLLggk...........",
                        "..kkkkkkkkkkkkkdddoooooOOOLgGGk.........",
                        "..m.kdddoooooooodddooooOOOLLggGk........",
                        "..m...........kkddddoooooOOOLLLk........",
                        "..m.....................................",
                        "........................................",
                        ".................kmmmmmmmmmmmmmk........"},
                       kChopperInks);
  }
  return ArtFromRows({".............nnnnnnnnmmmmmmmmmmMMMMMMMM..",
                      "..............Mmm.kmk.m.................",
                      ".................kdoooOk................",
                      "................kdoooOOLLk..............",
                      "mmmmm..........kddooooOOLLggk...........",
                      "..kkkkkkkkkkkkkdddoooooOOOLgGGk.........",
                      "....kdddoooooooodddooooOOOLLggGk........",
                      "..............kkddddoooooOOOLLLk........",
                      "........................................",
                      "........................................",
                      ".................kmmmmmmmmmmmmmk........"},
                     kChopperInks);
}

// ---- Jets: fly left, 4 pixels a frame ---------------------------------------
// The mission wipes only the 8 x 8 just behind the tail, so each row is one
// solid run that reaches the tail (columns 27..31), 8 rows at most.

const std::initializer_list<ArtKey> kJetInks = {
    {'k', kOutline}, {'d', kMetal0}, {'m', kMetal1}, {'M', kMetal2},
    {'L', kMetal3},  {'g', kGlass0}, {'G', kGlass1}, {'r', kFire1}};

SpriteArt JetFighter() {
  return ArtFromRows({".........................kdk....",
                      "........................kmMdk...",
                      "...............kgGkkkkkkmMMdk...",
                      ".....kkmmMMMLLLLLMMMMmmmmmdddkr.",
                      "...kdmmMMMLLLLMMMMmmmmmmmdddkkr.",
                      "................kdddmmdddddk....",
                      },
                     kJetInks);
}

SpriteArt JetBomber() {
  return ArtFromRows({"..........................kdk...",
                      ".........................kmMdk..",
                      "..........kgGGkkkkkkkkkkkmMMdk..",
                      "...kkmmMMMLLLLLMMMMMmmmmmmmmddkr",
                      ".kdmmMMMLLLLMMMMMMmmmmmmmmmddkkr",
                      "............kddmmmdddddddddddk.."},
                     kJetInks);
}

void Place(Bytes& file, size_t at, size_t limit, const SpriteArt& art,
           const std::string& what) {
  PlaceSprite(file, at, limit, art.encode(what), what);
}

}  // namespace

Bytes MakeTrv1Dat() {
  using namespace scud;
  Bytes file(kTrv1DatBytes, 0);
  const size_t s = kScudImagesAt;
  Place(file, s + kScudFlat, s + kScudShallow, ScudFlat(), "Scud, flat");
  Place(file, s + kScudShallow, s + kScudDiagonal, ScudShallow(), "Scud, shallow");
  Place(file, s + kScudDiagonal, s + kScudSteep, ScudDiagonal(), "Scud, diagonal");
  Place(file, s + kScudSteep, s + kScudExplosion, ScudSteep(), "Scud, steep");
  Place(file, s + kScudExplosion, s + kScudImagesRead, ScudExplosion(), "Scud explosion");
  // The four Patriots, then the two bursts.
  const size_t p = kPatriotImagesAt;
  const uint16_t* at = PatriotImageOffsets;
  Place(file, p + at[1], p + at[2], PatriotSteep(), "Patriot 1");
  Place(file, p + at[2], p + at[3], PatriotHigh(), "Patriot 2");
  Place(file, p + at[3], p + at[4], PatriotMiddle(), "Patriot 3");
  Place(file, p + at[4], p + kSmallBurst, PatriotLow(), "Patriot 4");
  Place(file, p + kSmallBurst, p + kLargeBurst, SmallBurst(), "small burst");
  Place(file, p + kLargeBurst, p + kPatriotImagesRead, LargeBurst(), "large burst");
  const size_t c = kChopperImagesAt;
  Place(file, c + kChopperFrameA, c + kChopperFrameB, ChopperFrame(true), "chopper, frame 1");
  Place(file, c + kChopperFrameB, c + kChopperImagesRead, ChopperFrame(false),
        "chopper, frame 2");
  const size_t j = kJetImagesAt;
  Place(file, j + kJetTypeA, j + kJetTypeB, JetFighter(), "jet 1");
  Place(file, j + kJetTypeB, j + kJetImagesRead, JetBomber(), "jet 2");
  WriteScudLayouts(file, kLayoutsOffset);
  return file;
}

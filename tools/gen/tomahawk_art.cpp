// The cruise missile is tiny: the mission wipes it as 10 x 5 pixels from
// its origin every frame, so each flight image and the spark stay inside
// that box. Steel and flame keep it apart from the shells, which are single
// pixels of entry 15 or 16 (the art's inks all map above 36).
#include "tomahawk_art.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "missions/tomahawk/tomahawk_data.h"
#include "sprite.h"
#include "sprite_art.h"
#include "sprites_trv.h"

namespace {

using namespace tomahawk;

const std::initializer_list<ArtKey> kMissileInks = {
    {'k', kOutline}, {'d', kMetal0}, {'m', kMetal1}, {'M', kMetal2},
    {'L', kMetal3},  {'W', kWhite},  {'r', kFire1},  {'y', kFire2},
    {'Y', kFire3}};

// Level flight: a pale back over a darker belly, the nose a dark point,
// the exhaust white-hot at the nozzle, flickering between a long and a
// short flame, so that the missile shows over the skyline too.
SpriteArt LevelFlight(bool longFlame) {
  if (longFlame) {
    return ArtFromRows({"..........",
                        "..dLLLLLW.",
                        "yYWddddddk",
                        ".........."},
                       kMissileInks);
  }
  return ArtFromRows({"..........",
                      "..dLLLLLW.",
                      ".YWddddddk",
                      ".........."},
                     kMissileInks);
}

SpriteArt Climbing() {
  return ArtFromRows({"........LW",
                      "......mLL.",
                      "....mML...",
                      "..dMm.....",
                      "YWd......."},
                     kMissileInks);
}

SpriteArt Diving() {
  return ArtFromRows({"YWd.......",
                      "..dLm.....",
                      "....mLL...",
                      "......mML.",
                      "........Mk"},
                     kMissileInks);
}

// Drawn at (3, 1) of the missile: a white-hot star.
SpriteArt Spark() {
  return ArtFromRows({"...Y...",
                      ".yYWYy.",
                      "..yWy..",
                      "...y..."},
                     kMissileInks);
}

// The explosion is drawn 18 left of and 12 above the missile and never
// wiped between its frames, so each frame lands on the one before: a flash,
// a fireball, then a ragged cloud of smoke with the fire showing through.
constexpr int kBlastW = 47, kBlastH = 29;
constexpr double kCx = 23.0, kCy = 14.0;

SpriteArt Flash(double scale) {
  SpriteArt art(kBlastW, kBlastH);
  art.ellipse(kCx, kCy, 5.5 * scale, 4.0 * scale, kFire1);
  art.ellipse(kCx, kCy, 3.8 * scale, 2.8 * scale, kFire2);
  art.ellipse(kCx, kCy, 2.0 * scale, 1.5 * scale, kFire3);
  art.px(23, 14, kWhite);
  art.px(22, 14, kWhite);
  // Four rays.
  art.hline(15, 16, 14, kFire2);
  art.hline(30, 31, 14, kFire2);
  art.px(23, 8, kFire3);
  art.px(23, 20, kFire3);
  return art;
}

SpriteArt Fireball(double scale) {
  SpriteArt art(kBlastW, kBlastH);
  ArtRandom rnd(29);
  art.ellipse(kCx, kCy, 10.5 * scale, 6.8 * scale, kFire0);
  art.ellipse(kCx - 0.5, kCy + 0.3, 8.6 * scale, 5.6 * scale, kFire1);
  art.ellipse(kCx, kCy - 0.3, 6.0 * scale, 4.0 * scale, kFire2);
  art.ellipse(kCx + 0.5, kCy - 0.5, 3.2 * scale, 2.2 * scale, kFire3);
  art.ellipse(kCx + 0.5, kCy - 0.5, 1.4, 1.0, kWhite);
  for (int i = 0; i < 7; ++i) {
    const double a = rnd.range(0, 359) * 3.14159265 / 180.0;
    art.ellipse(kCx + std::cos(a) * 9.0 * scale, kCy + std::sin(a) * 5.8 * scale, 1.6, 1.2,
                i % 2 ? kFire1 : kFire2);
  }
  return art;
}

SpriteArt SmokeCloud(double scale) {
  SpriteArt art(kBlastW, kBlastH);
  ArtRandom rnd(61);
  // Billows of smoke, the top ones drawn first so that those below lie
  // over them; each lit on its upper left.
  struct Puff {
    double x, y, r;
  };
  std::vector<Puff> puffs;
  for (int i = 0; i < 13; ++i) {
    const double a = (i * 27.7 + rnd.range(0, 15)) * 3.14159265 / 180.0;
    const double d = 0.55 + rnd.range(0, 40) / 100.0;
    puffs.push_back({kCx + std::cos(a) * 15.0 * scale * d,
                     kCy - 2.0 + std::sin(a) * 8.0 * scale * d, (3.6 + rnd.range(0, 22) / 10.0) * scale});
  }
  std::sort(puffs.begin(), puffs.end(), [](const Puff& p, const Puff& q) { return p.y < q.y; });
  for (const Puff& p : puffs) {
    art.ellipse(p.x, p.y, p.r, p.r * 0.85, kSoot);
    art.ellipse(p.x - p.r * 0.3, p.y - p.r * 0.3, p.r * 0.55, p.r * 0.45, kAsh);
  }
  // The fire still burning low in the cloud; where the smoke has torn, the
  // fireball beneath shows through.
  for (int i = 0; i < 5; ++i) {
    const double x = kCx + (i - 2) * 3.6 * scale, y = kCy + 3.5 - (i % 2) * 2.0 * scale;
    art.ellipse(x, y, 3.4 * scale, 3.0 * scale, kFire0);
  }
  art.ellipse(kCx - 1, kCy + 3, 5.0 * scale, 2.4 * scale, kFire1);
  art.ellipse(kCx + 3, kCy + 1.5, 2.2 * scale, 1.8 * scale, kFire2);
  for (int i = 0; i < 6; ++i) {
    const double x = kCx + rnd.range(-7, 7) * scale, y = kCy + rnd.range(-3, 4) * scale;
    art.eraseShape([&](cairo_t* cr) {
      cairo_arc(cr, x, y, 1.3 + rnd.range(0, 8) / 10.0, 0, 6.2832);
      cairo_fill(cr);
    });
  }
  for (int i = 0; i < 12; ++i)
    art.px(static_cast<int>(kCx) + rnd.range(-13, 13), static_cast<int>(kCy) + rnd.range(-8, 7),
           i % 3 ? kFire1 : kFire2);
  return art;
}

// The largest version of an image that fits its slot.
template <typename F>
Bytes Fitted(F make, size_t room, const std::string& what, double largest = 1.0) {
  for (double scale = largest; scale > 0.5; scale -= 0.02) {
    Bytes b = make(scale).encode(what);
    if (b.size() <= room) return b;
  }
  GenFail(what + " does not fit its slot");
}

void Place(Bytes& block, size_t at, size_t limit, const Bytes& sprite, const std::string& what) {
  PlaceSprite(block, at, limit, sprite, what);
}

}  // namespace

Bytes MakeTomahawkImages() {
  Bytes block(kTomahawkImagesSize, 0);
  Place(block, kImageLevelA, kImageLevelB, LevelFlight(true).encode("level flight 1"),
        "level flight 1");
  Place(block, kImageLevelB, kImageClimbing, LevelFlight(false).encode("level flight 2"),
        "level flight 2");
  Place(block, kImageClimbing, kImageDiving, Climbing().encode("climbing"), "climbing");
  Place(block, kImageDiving, kImageSpark, Diving().encode("diving"), "diving");
  Place(block, kImageSpark, kImageExplosion1, Spark().encode("spark"), "spark");
  Place(block, kImageExplosion1, kImageExplosion2,
        Fitted(Flash, kImageExplosion2 - kImageExplosion1, "explosion 1"), "explosion 1");
  Place(block, kImageExplosion2, kImageExplosion3,
        Fitted(Fireball, kImageExplosion3 - kImageExplosion2, "explosion 2", 1.15), "explosion 2");
  Place(block, kImageExplosion3, kTomahawkImagesSize,
        Fitted(SmokeCloud, kTomahawkImagesSize - kImageExplosion3, "explosion 3", 1.25), "explosion 3");
  return block;
}

// ---- The launch site --------------------------------------------------------
// A frigate lying off the coast, its armoured box launcher on the foredeck
// with the missile's nose at the open end: the missile leaves from
// (96, 166), which is (96, 6) of this image, drawn at (0, 160).

namespace {

constexpr int kSiteW = 130, kSiteH = 40;

int ShoreAt(int y) { return 104 + (y - 17) * 11 / 10; }  // first dry column of row y

void Sea(SpriteArt& art) {
  ArtRandom rnd(7);
  for (int y = 17; y < kSiteH; ++y) {
    const int shore = ShoreAt(y) + (y % 3 == 0 ? 1 : 0);
    for (int x = 0; x < shore; ++x) art.px(x, y, y < 22 ? kTeal1 : kTeal0);
    // Wet sand, then foam at the water's edge.
    art.px(shore, y, kSand2);
    art.px(shore + 1, y, kSand1);
    art.px(shore - 1, y, kWhite0);
    if (y % 2 == 0) art.px(shore - 2, y, kWhite0);
  }
  // Swell: short light strokes, denser far out.
  for (int i = 0; i < 44; ++i) {
    const int y = rnd.range(18, kSiteH - 1);
    const int x = rnd.range(0, ShoreAt(y) - 8);
    art.hline(x, x + rnd.range(2, 5), y, i % 3 ? kTeal2 : kTeal3);
  }
}

// A stone quay on the shore with a harbour crane over it.
void Quay(SpriteArt& art) {
  art.rect(108, 19, 22, 4, kStone2);
  art.hline(108, 129, 19, kStone3);
  art.hline(108, 129, 22, kStone0);
  for (int x = 110; x < 130; x += 6) art.px(x, 18, kOutline);  // bollards
  art.rect(121, 3, 2, 16, kGold0);                              // tower
  for (int y = 4; y < 18; y += 3) art.px(122, y, kOutline);
  art.hline(111, 129, 3, kGold1);                               // jib
  art.hline(111, 129, 2, kGold0);
  art.rect(126, 4, 3, 2, kStone0);                              // counterweight
  art.vline(113, 4, 9, kOutline);                               // cable
  art.rect(112, 10, 3, 2, kMetal1);                             // hook block
}

void Frigate(SpriteArt& art) {
  // Hull: a sheer that rises to the bow on the right.
  art.poly({{4, 20}, {96, 20}, {112, 16}, {108, 24}, {101, 29}, {10, 29}, {6, 25}}, kStone1);
  art.poly({{6, 25}, {106, 25}, {101, 29}, {10, 29}}, kStone0);  // in shadow
  art.hline(5, 108, 20, kStone3);  // deck edge
  art.hline(97, 111, 17, kStone3);
  art.hline(9, 102, 28, kBrick0);   // boot-topping above the waterline
  art.hline(11, 100, 29, kTeal3);  // bow wave along the waterline
  art.hline(6, 104, 21, kStone2);  // the deck's lit edge
  art.px(106, 26, kWhite0);
  art.px(107, 25, kWhite0);
  // Hull number.
  art.rect(88, 22, 1, 2, kWhite1);
  art.rect(90, 22, 2, 1, kWhite1);
  art.rect(91, 23, 1, 1, kWhite1);
  // Superstructure: hangar aft, bridge block, funnel, lattice mast.
  art.rect(14, 14, 20, 6, kStone2);
  art.hline(14, 33, 14, kStone3);
  art.rect(34, 10, 26, 10, kStone2);
  art.hline(34, 59, 10, kStone3);
  art.rect(56, 6, 12, 14, kStone3);  // bridge
  art.hline(57, 67, 8, kGlass0);
  art.px(60, 8, kGlass1);
  art.px(64, 8, kGlass1);
  art.rect(40, 5, 8, 5, kStone2);  // funnel
  art.hline(40, 47, 5, kOutline);
  art.vline(62, 0, 5, kMetal0);  // mast
  art.hline(59, 65, 2, kMetal1);
  art.hline(60, 64, 4, kMetal1);
  art.px(62, 0, kRed);
  art.ellipse(50.5, 8.5, 2.5, 2.0, kWhite1);  // radar dome on the hangar roof
  art.hline(49, 52, 10, kStone1);
  for (int x = 36; x < 56; x += 4) art.px(x, 13, kGlass0);  // portholes
  for (int x = 16; x < 32; x += 4) art.px(x, 17, kGlass0);
  // A gun on the foredeck and the rails.
  art.rect(104, 14, 3, 2, kStone2);
  art.hline(107, 111, 14, kMetal0);
  for (int x = 6; x < 96; x += 3) art.px(x, 19, kMetal1);
  // The box launcher, tilted a little, open at the right: the missile's
  // body lies on rows 7..8, so the box frames it from row 5 to row 10.
  art.poly({{82, 11}, {84, 6}, {107, 5}, {107, 10}, {86, 12}}, kOlive1);
  art.hline(84, 106, 5, kOlive3);
  art.hline(86, 106, 10, kOlive0);
  art.rect(96, 7, 11, 2, kOutline);  // the mouth the missile rests in
  art.rect(86, 12, 3, 8, kMetal0);   // pedestal
  art.rect(84, 18, 8, 2, kMetal1);
}

}  // namespace

Bytes MakeLaunchSiteImage() {
  SpriteArt art(kSiteW, kSiteH), ship(kSiteW, kSiteH);
  Sea(art);
  Quay(ship);
  Frigate(ship);
  ship.outline();
  for (int y = 0; y < kSiteH; ++y)
    for (int x = 0; x < kSiteW; ++x)
      if (ship.opaque(x, y)) art.px(x, y, ship.at(x, y));
  Bytes block(kLaunchSiteImageSize, 0);
  Place(block, 0, kLaunchSiteImageSize, art.encode("launch site"), "launch site");
  return block;
}

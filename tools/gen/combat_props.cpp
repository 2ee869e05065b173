// The cover on the battlefield and the weapon icons of the status line.
// Cover stands on the ground between the lanes: the front cover between
// the middle and the near lane, the middle cover between the far and the
// middle one, so a man passing behind it has his legs hidden.
#include <cmath>
#include <string>

#include "combat_art.h"
#include "missions/combat/combat_data.h"

namespace {

using namespace ink;

// Rubble and rust come out the same on every build.
struct Dice {
  uint32_t s;
  int range(int lo, int hi) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return lo + int(s % uint32_t(hi - lo + 1));
  }
};

// A sandbag seen from the side: a filled sack with rounded ends, its top
// catching the light and its belly in shade, a tie at one end.
void Bag(IndexArt& a, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      bool corner = (i == 0 || i == w - 1) && (j == 0 || j == h - 1);
      if (corner) continue;
      int16_t v = j == 0 ? kSand3 : j == h - 1 ? kSand0 : j == h - 2 ? kSand1 : kSand2;
      if (i == w - 1 && j > 0 && j < h - 1) v = kSand1;
      a.px(x + i, y + j, v);
    }
  a.px(x + 1, y + 1, kDesert4);
  a.px(x + w - 2, y + 1, kSand2);
}

// Front cover: a breastwork of sandbags laid like bricks, stepped at the
// ends, lit from the left.
IndexArt FrontCover() {
  IndexArt a(50, 30);
  const int bw = 10, bh = 5;
  for (int k = 0; k < 6; ++k) {
    int y = 30 - (k + 1) * bh;
    int inset = k < 3 ? 0 : (k - 2) * 4;
    int off = (k % 2) * (bw / 2);
    for (int x = inset - off; x < 50 - inset; x += bw) {
      int x0 = std::max(inset, x), x1 = std::min(50 - inset, x + bw);
      if (x1 - x0 < 4) continue;
      Bag(a, x0, y, x1 - x0, bh);
    }
  }
  a.outline(kOutline);
  return a;
}

// Kind 2: oil drums, two standing and one on its side, rusted.
IndexArt Drums() {
  IndexArt a(30, 18);
  auto drum = [&](int x, int y, int w, int h) {
    a.rect(x, y, w, h, kMetal1);
    a.rect(x, y, 2, h, kMetal2);
    a.rect(x + w - 2, y, 2, h, kMetal0);
    for (int j : {y + 2, y + h / 2, y + h - 3}) a.rect(x, j, w, 1, kMetal0);
    a.rect(x + 1, y + h / 2 + 2, 2, 2, kRust);
    a.ellipse(x + w / 2.0, y, w / 2.0, 1.3, kMetal3);
  };
  drum(1, 3, 8, 14);
  drum(10, 5, 8, 12);
  // The one on its side, end on to us.
  a.ellipse(24, 12.5, 5, 4.6, kMetal1);
  a.ellipse(24, 12.5, 3.4, 3.0, kMetal0);
  a.ellipse(23.4, 11.8, 1.2, 1.0, kMetal2);
  a.rect(19, 12, 2, 2, kRust);
  a.outline(kOutline);
  return a;
}

// Kind 3: a heap of rubble, broken blocks and a bent bar.
IndexArt Rubble() {
  IndexArt a(30, 13);
  Dice r{303u * 2654435761u};
  a.poly({{1, 12}, {6, 6}, {11, 3}, {16, 2}, {21, 5}, {26, 8}, {29, 12}}, kStone1);
  for (int i = 0; i < 14; ++i) {
    int x = r.range(3, 24), y = r.range(3, 9);
    int w = r.range(2, 4), h = r.range(1, 3);
    a.rect(x, y, w, h, i % 3 ? kStone3 : kStone2);
    a.px(x, y, kStone4);
  }
  a.line(14, 3, 19, 0, 1, kRust);
  a.rect(1, 11, 28, 1, kStone0);
  a.outline(kOutline);
  return a;
}

// Kind 4: a burnt-out saloon car, paint gone to rust, glass gone, on its
// rims.
IndexArt WreckedCar() {
  IndexArt a(64, 19);
  // Body and cabin.
  a.poly({{1, 8}, {13, 7}, {19, 1}, {41, 1}, {48, 7}, {62, 8}, {63, 14}, {1, 14}}, kAsh1);
  a.rect(2, 8, 60, 1, kAsh0);                               // the lit shoulder line
  a.poly({{19, 2}, {40, 2}, {46, 7}, {14, 7}}, kSoot);      // the cabin, charred
  a.poly({{21, 3}, {29, 3}, {29, 7}, {17, 7}}, kOutline);   // empty windows
  a.poly({{31, 3}, {39, 3}, {44, 7}, {31, 7}}, kOutline);
  a.rect(30, 2, 1, 6, kAsh1);
  Dice r{4040u * 2654435761u};
  // Rust blooming through the char.
  for (int i = 0; i < 26; ++i) {
    int x = r.range(3, 58), y = r.range(9, 12);
    a.rect(x, y, 2, 1 + i % 2, i % 3 ? kRust : kDust);
  }
  a.rect(1, 11, 62, 1, kSoot);
  a.rect(60, 9, 3, 2, kAsh0);  // a bumper hanging
  a.rect(1, 9, 2, 2, kAsh0);
  // Wheel arches and bare rims.
  for (int cx : {13, 51}) {
    a.ellipse(cx, 14, 5.5, 4, kOutline);
    a.ellipse(cx, 14.5, 3, 2.6, kMetal1);
    a.px(cx, 14, kMetal3);
    a.px(cx - 1, 15, kMetal0);
  }
  a.outline(kOutline);
  return a;
}

// Kind 5: the stump of a low wall, blocks knocked out of its top.
IndexArt LowWall() {
  IndexArt a(40, 9);
  a.rect(0, 2, 40, 7, kStone2);
  for (int x = 0; x < 40; x += 8) {
    a.rect(x, 5, 1, 4, kStone1);
    a.rect(x + 4, 2, 1, 3, kStone1);
  }
  a.rect(0, 4, 40, 1, kStone1);
  a.rect(0, 2, 40, 1, kStone3);
  for (int x : {6, 7, 8, 22, 23, 24, 25, 33}) a.px(x, 2, -1);
  a.rect(22, 3, 3, 1, -1);
  a.rect(0, 8, 40, 1, kStone0);
  a.outline(kOutline);
  return a;
}

void Place(Bytes& block, size_t at, size_t limit, const IndexArt& art, const std::string& what) {
  PlaceSprite(block, at, limit, EncodeSprite(art.image(), what), what);
}

// --- Weapon icons, muzzle to the right, on the status line -----------------

// A gun is a few flat parts: dark steel with a lit top edge, wood furniture.
void Steel(IndexArt& a, int x, int y, int w, int h) {
  a.rect(x, y, w, h, kGun1);
  a.rect(x, y, w, 1, kGun3);
  a.rect(x, y + h - 1, w, 1, kGun0);
}
void Wood(IndexArt& a, const std::vector<std::pair<double, double>>& pts) {
  a.poly(pts, kWood1);
}

IndexArt Pistol() {  // the M-9: open-topped slide, round trigger guard, raked grip
  IndexArt a(40, 22);
  // Grip first, raked back, its wooden panel with a screw.
  a.poly({{5, 9}, {14, 9}, {13.5, 20}, {3, 20.5}}, kGun0);
  a.poly({{6, 11}, {12.5, 11}, {12, 18.5}, {5, 19}}, kWood1);
  a.px(9, 14, kGun2);
  a.rect(3, 20, 10, 1, kGun1);  // the magazine's base
  // Frame and trigger guard.
  a.rect(4, 8, 28, 3, kGun0);
  a.ellipse(18.5, 12.5, 4.5, 3.2, kGun1);
  a.ellipse(18.5, 12.2, 3.0, 2.0, -1);
  a.line(17.5, 11, 16.5, 13.5, 1, kGun2);  // trigger
  // Slide: lit along its top, serrations at the back, the barrel showing
  // through the cut-out, front sight at the muzzle.
  a.rect(3, 3, 33, 5, kGun1);
  a.rect(3, 3, 33, 1, kGun3);
  a.rect(3, 7, 33, 1, kGun0);
  for (int x = 5; x < 11; x += 2) a.rect(x, 4, 1, 3, kGun0);
  a.rect(21, 3, 12, 2, kGun0);
  a.rect(22, 3, 10, 1, kGun2);
  a.rect(34, 2, 2, 1, kGun2);
  a.rect(4, 2, 2, 1, kGun2);
  a.rect(2, 4, 1, 3, kGun1);  // hammer
  a.outline(kOutline);
  return a;
}

IndexArt Garand() {  // the M-1: long wooden stock, steel on top
  IndexArt a(152, 16);
  Wood(a, {{0, 6}, {8, 5}, {36, 6}, {108, 6}, {110, 10}, {48, 11}, {40, 14}, {28, 12}, {14, 14}, {0, 14}});
  a.poly({{1, 7}, {12, 6}, {34, 7}, {28, 11}, {14, 12}, {1, 12}}, kWood2);
  a.rect(0, 7, 2, 7, kWood0);  // butt plate
  Steel(a, 34, 3, 30, 4);      // receiver
  a.rect(40, 2, 6, 1, kGun2);  // rear sight
  Steel(a, 64, 4, 86, 2);      // barrel
  a.rect(106, 6, 4, 4, kGun0); // bands
  a.rect(88, 6, 3, 4, kGun0);
  a.rect(147, 2, 2, 2, kGun2); // front sight
  a.line(44, 7, 46, 10, 1, kGun0);  // trigger guard
  a.line(46, 10, 52, 10, 1, kGun0);
  a.line(52, 10, 52, 7, 1, kGun0);
  a.outline(kOutline);
  return a;
}

IndexArt M16() {  // black, carry handle, curved magazine
  IndexArt a(134, 21);
  a.poly({{0, 6}, {4, 5}, {26, 7}, {26, 11}, {4, 14}, {0, 14}}, kGun1);  // stock
  a.rect(1, 6, 24, 1, kGun3);
  Steel(a, 26, 6, 32, 5);  // receiver
  a.rect(30, 2, 22, 2, kGun1);  // carry handle
  a.rect(30, 2, 22, 1, kGun3);
  a.rect(31, 4, 2, 2, kGun1);
  a.rect(50, 4, 2, 2, kGun1);
  a.poly({{58, 6}, {90, 7}, {90, 10}, {58, 11}}, kGun1);  // handguard
  a.rect(60, 8, 28, 1, kGun0);
  Steel(a, 90, 7, 38, 2);  // barrel
  a.poly({{96, 7}, {98, 3}, {100, 3}, {101, 7}}, kGun1);  // front sight post
  a.rect(128, 6, 5, 4, kGun0);  // flash hider
  a.poly({{36, 11}, {43, 11}, {45, 20}, {40, 20}}, kGun0);  // magazine
  a.poly({{27, 11}, {32, 11}, {30, 18}, {26, 18}}, kGun1);  // grip
  a.outline(kOutline);
  return a;
}

IndexArt M60() {  // belt-fed: heavy barrel, bipod, a belt of brass
  IndexArt a(140, 22);
  a.poly({{0, 5}, {4, 4}, {24, 6}, {24, 11}, {4, 13}, {0, 13}}, kWood1);  // stock
  a.rect(1, 5, 21, 1, kWood2);
  Steel(a, 24, 4, 34, 7);  // receiver
  a.rect(30, 2, 16, 2, kGun1);  // feed cover
  a.rect(30, 2, 16, 1, kGun3);
  a.poly({{58, 5}, {80, 5}, {80, 10}, {58, 11}}, kGun1);  // gas tube and handguard
  Steel(a, 80, 6, 54, 3);  // barrel
  a.rect(84, 4, 3, 7, kGun0);  // carrying handle lug
  a.rect(130, 4, 2, 2, kGun2);
  a.rect(134, 5, 5, 5, kGun0);
  // The bipod, legs spread.
  a.line(112, 9, 106, 21, 1, kGun1);
  a.line(113, 9, 119, 21, 1, kGun1);
  a.poly({{26, 11}, {31, 11}, {29, 19}, {25, 19}}, kGun1);  // grip
  // The belt hanging from the feed: brass rounds and black links.
  for (int k = 0; k < 4; ++k) {
    int x = 44 + k * 3, y = 11 + k;
    a.rect(x, y, 2, 4, k % 2 ? kGold1 : kGold2);
  }
  a.outline(kOutline);
  return a;
}

}  // namespace

Bytes MakeCoverSprites() {
  Bytes block(combat::kCoverSpritesRead, 0);
  const uint16_t* m = combat::kMidCoverSprite;
  Place(block, combat::kFrontCoverSprite, m[2], FrontCover(), "front cover");
  Place(block, m[2], m[3], Drums(), "middle cover 2");
  Place(block, m[3], m[4], Rubble(), "middle cover 3");
  Place(block, m[4], m[5], WreckedCar(), "middle cover 4");
  Place(block, m[5], block.size(), LowWall(), "middle cover 5");
  return block;
}

Bytes MakeWeaponSprites() {
  Bytes block(combat::kWeaponSpritesRead, 0);
  const combat::WeaponRecord* w = combat::Weapons;
  Place(block, w[0].iconSprite, w[1].iconSprite, Pistol(), "M-9 icon");
  Place(block, w[1].iconSprite, w[2].iconSprite, Garand(), "M-1 icon");
  Place(block, w[2].iconSprite, w[3].iconSprite, M16(), "M-16 icon");
  Place(block, w[3].iconSprite, block.size(), M60(), "M-60 icon");
  return block;
}

// The Combat mission's art: backdrops 9..12 and the blocks of TRV4.DAT.
// The snipers' images are cut from the very backdrop they are put on, so
// both come from here.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "dataset.h"
#include "pcx.h"
#include "sprite.h"

// Figures are drawn straight in palette entries (the shared ones, or a
// backdrop's own for the sniper images), shapes rasterized by Cairo with
// antialiasing off.
class IndexArt {
 public:
  IndexArt(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  int16_t at(int x, int y) const;
  bool opaque(int x, int y) const { return at(x, y) >= 0; }
  void px(int x, int y, int16_t v);
  void rect(int x, int y, int w, int h, int16_t v);
  void shape(const std::function<void(cairo_t*)>& path, int16_t v);
  void line(double x1, double y1, double x2, double y2, double width, int16_t v,
            bool round = true);
  void ellipse(double cx, double cy, double rx, double ry, int16_t v);
  void poly(const std::vector<std::pair<double, double>>& pts, int16_t v);
  // A one-pixel rim around everything drawn, corners left soft.
  void outline(int16_t v);
  IndexedImage image() const;

 private:
  int w_, h_;
  std::vector<int16_t> px_;
};

// Backdrop 9..12 as it goes into TRVB.DAT. Painted once and kept: the
// sniper images are cut from the same pixels.
const Picture& CombatBackdrop(int number);

// The dark inside of a layout's window, doorway or foxhole, in the image's
// own coordinates: where the backdrop paints its shadow and a sniper may
// show. It never touches the image's outer ring, which stays wall.
bool InOpening(int layout, int kind, int x, int y);

// TargetImages of layout 1..4: every image of the layout at its offset.
Bytes MakeTargetImages(int layout);
// The block of lane 1..3: its 24 frames at their offsets.
Bytes MakeTroopSprites(int lane);
Bytes MakeCoverSprites();
Bytes MakeWeaponSprites();

// Shared palette entries the figures are drawn in.
namespace ink {
constexpr int16_t kOutline = 39;
constexpr int16_t kSkin0 = 105, kSkin1 = 106, kSkin2 = 107;
// Desert uniform, dark to light, and the brown blotches of its pattern.
constexpr int16_t kDesert0 = 48, kDesert1 = 49, kDesert2 = 51, kDesert3 = 56, kDesert4 = 57;
constexpr int16_t kBlotch0 = 84, kBlotch1 = 85;
// The fatigues of our men: khaki, dark to light.
constexpr int16_t kKhaki0 = 111, kKhaki1 = 112, kKhaki2 = 113;
constexpr int16_t kBoot = 83;
constexpr int16_t kGun0 = 42, kGun1 = 66, kGun2 = 67, kGun3 = 68;
constexpr int16_t kOlive0 = 70, kOlive1 = 71, kOlive2 = 72, kOlive3 = 75;
constexpr int16_t kWood0 = 83, kWood1 = 84, kWood2 = 85;
constexpr int16_t kBloodDark = 73, kBlood = 74;
// The muzzle flash stays below the white of the gun sight.
constexpr int16_t kFlashOuter = 99, kFlashCore = 100;
constexpr int16_t kStone0 = 58, kStone1 = 59, kStone2 = 60, kStone3 = 61, kStone4 = 62;
constexpr int16_t kSand0 = 48, kSand1 = 49, kSand2 = 51, kSand3 = 56;
constexpr int16_t kMetal0 = 66, kMetal1 = 67, kMetal2 = 68, kMetal3 = 69;
constexpr int16_t kRust = 120, kSoot = 41, kAsh0 = 44, kAsh1 = 43;
constexpr int16_t kDust = 127;
constexpr int16_t kShadow = 83;  // a figure's shadow on the ground
constexpr int16_t kGold0 = 93, kGold1 = 94, kGold2 = 95;
}  // namespace ink

// Drawing sprites: a small canvas of colour names, shapes rasterized by
// Cairo with antialiasing off, and the pixel work (outlines, shading,
// damage) that gives the art its hand-made look. Colours are named here
// and mapped to the palette entries that every picture shares only when
// the sprite is encoded, so the art never depends on the palette plan's
// numbering.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "sprite.h"

// Fills path on a w x h canvas, antialiasing off, and calls paint(x, y)
// for every pixel it covers at least half.
void RasterizePath(int w, int h, const std::function<void(cairo_t*)>& path,
                   const std::function<void(int, int)>& paint);

// The art's colours, each a ramp from dark to light where it has one.
enum Ink : int16_t {
  kNone = -1,
  kOutline = 0,   // near-black outline
  kSoot,          // smoke-blackened walls
  kAsh,           // grey ash and dust
  kSand0, kSand1, kSand2, kSand3, kSand4,        // stucco, mud brick, sand
  kStone0, kStone1, kStone2, kStone3, kStone4,   // concrete and stone
  kWhite0, kWhite1, kWhite2,                     // whitewash
  kMetal0, kMetal1, kMetal2, kMetal3,            // blue-grey steel
  kOlive0, kOlive1, kOlive2, kOlive3,            // army paint, sandbags
  kLeaf0, kLeaf1, kLeaf2, kLeaf3,                // palms, bushes
  kWood0, kWood1, kWood2,                        // trunks, posts, crates
  kBrick0, kBrick1, kBrick2,                     // red roofs and brick
  kTeal0, kTeal1, kTeal2, kTeal3,                // tiled domes
  kGold0, kGold1, kGold2,                        // gilded domes
  kGlass0, kGlass1,                              // windows, dark and glint
  kFire0, kFire1, kFire2, kFire3,                // embers to flame
  kRed, kYellow, kWhite,                         // flags, signs, markings
  kSky,                                          // pale blue (banners)
  kInkCount
};

struct InkRgb {
  uint8_t r, g, b;
};
// The colour each ink is meant to be, 8 bits a component.
InkRgb InkColour(Ink ink);
// The palette index an ink is stored as.
uint8_t InkIndex(Ink ink);

// A palette entry used as it is, for art that must keep to entries of its
// own (the Tank mission finds its two vehicles by their colour ranges, so
// they cannot go through the nearest-colour search).
constexpr int16_t kEntryInkBase = 1000;
constexpr Ink EntryInk(uint8_t entry) { return static_cast<Ink>(kEntryInkBase + entry); }
constexpr bool IsEntryInk(Ink ink) { return ink >= kEntryInkBase; }

class SpriteArt {
 public:
  SpriteArt(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }
  Ink at(int x, int y) const;
  bool opaque(int x, int y) const { return at(x, y) != kNone; }
  void px(int x, int y, Ink ink);

  // Pixel rectangles, corners inclusive of x, y and w x h in size.
  void rect(int x, int y, int w, int h, Ink ink);
  void hline(int x1, int x2, int y, Ink ink);
  void vline(int x, int y1, int y2, Ink ink);
  // Shapes through Cairo: a polygon, an ellipse, a path of your own.
  void poly(std::initializer_list<std::pair<double, double>> pts, Ink ink);
  void ellipse(double cx, double cy, double rx, double ry, Ink ink);
  void shape(const std::function<void(cairo_t*)>& path, Ink ink);
  void line(double x1, double y1, double x2, double y2, double width, Ink ink);

  // Repaints only pixels already drawn (or only those of a given ink).
  void recolour(Ink from, Ink to);
  // A dark one-pixel rim on the outside of everything drawn. Diagonal
  // neighbours are left out so corners stay soft, the way hand work looks.
  void outline(Ink ink = kOutline);
  // Makes the given pixels clear again.
  void erase(int x, int y, Ink keep = kNone);
  void eraseShape(const std::function<void(cairo_t*)>& path);

  IndexedImage indexed() const;
  Bytes encode(const std::string& what, uint8_t second = 0) const;

 private:
  int w_, h_;
  std::vector<int16_t> ink_;
};

// A tiny deterministic generator, so that rubble and holes come out the
// same on every build.
class ArtRandom {
 public:
  explicit ArtRandom(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  int range(int lo, int hi) { return lo + static_cast<int>(next() % (hi - lo + 1)); }
  bool chance(int percent) { return range(1, 100) <= percent; }

 private:
  uint32_t s_;
};

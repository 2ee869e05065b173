#include "palette.h"
#include "sprite_art.h"

// Sprites are drawn over every picture, so each ink becomes the nearest of
// the entries all pictures share.
uint8_t InkIndex(Ink ink) {
  static const auto table = [] {
    std::array<uint8_t, kInkCount> t{};
    for (int i = 0; i < kInkCount; ++i) {
      InkRgb c = InkColour(static_cast<Ink>(i));
      t[i] = NearestShared(c.r, c.g, c.b, InkSet::General);
    }
    return t;
  }();
  return table[ink];
}

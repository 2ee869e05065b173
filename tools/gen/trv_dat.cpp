#include <algorithm>

#include "dataset.h"
#include "font.h"
#include "graphics/sprite_tables.h"
#include "sprite.h"
#include "sprite_art.h"
#include "sprites_trv.h"

namespace {

// The palette of the closing tally and the name entry: the entries that
// every picture shares, so text, boxes and sprites look the same on it.
Bytes MakeBasePalette() {
  Bytes pal(kBasePaletteBytes, 0);
  auto set = [&](int i, int r, int g, int b) {
    pal[i * 3] = static_cast<uint8_t>(r >> 2);
    pal[i * 3 + 1] = static_cast<uint8_t>(g >> 2);
    pal[i * 3 + 2] = static_cast<uint8_t>(b >> 2);
  };
  set(kFontBody, 252, 252, 252);
  set(kFontShadow, 16, 16, 16);
  for (int i = 0; i < kInkCount; ++i) {
    InkRgb c = InkColour(static_cast<Ink>(i));
    set(InkIndex(static_cast<Ink>(i)), c.r, c.g, c.b);
  }
  return pal;
}

void Put(Bytes& file, uint32_t at, uint32_t size, const Bytes& block,
         const char* what) {
  if (block.size() != size) GenFail(std::string(what) + ": block of the wrong size");
  std::copy(block.begin(), block.end(), file.begin() + at);
}

}  // namespace

Bytes MakeTrvDat() {
  Bytes file(kTrvDatBytes, 0);
  Put(file, kBasePaletteAt, kBasePaletteBytes, MakeBasePalette(), "base palette");
  Put(file, kFontAt, kFontBlockBytes, MakeFontBlock(), "font");
  Put(file, kPointerAt, kPointerBytes, MakePointerSprite(), "pointer");
  Put(file, kMarkerAt, kMarkerBytes, MakeMarkerSprite(), "marker");
  Put(file, kFlagAt, kFlagBytes, MakeFlagSprite(), "flag");
  Put(file, kIconSheetAt, kIconSheetBytes, MakeIconSheet(), "icon sheet");
  return file;
}

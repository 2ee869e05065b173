#include <algorithm>

#include "dataset.h"
#include "font.h"
#include "palette.h"
#include "data/sprite_tables.h"
#include "sprite.h"
#include "sprites_trv.h"

namespace {

// The palette of the closing tally and the name entry: the entries that
// every picture shares, so text, boxes and sprites look the same on it.
Bytes MakeBasePalette() {
  auto bytes = PaletteBytes6(BasePalette());
  return Bytes(bytes.begin(), bytes.end());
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

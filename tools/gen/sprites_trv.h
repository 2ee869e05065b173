// The small sprites that live in TRV.DAT: the menu pointer, the briefing
// map's marker and flag, and the icon sheet.
#pragma once
#include <initializer_list>

#include "dataset.h"
#include "sprite_art.h"

// Pixel art from rows of letters; '.' and ' ' are clear, every other
// letter must be in the legend.
struct ArtKey {
  char letter;
  Ink ink;
};
SpriteArt ArtFromRows(std::initializer_list<const char*> rows,
                      std::initializer_list<ArtKey> legend);

Bytes MakePointerSprite();  // exactly 316 bytes
Bytes MakeMarkerSprite();   // exactly 206 bytes
Bytes MakeFlagSprite();     // exactly 35 bytes
Bytes MakeIconSheet();      // exactly 730 bytes

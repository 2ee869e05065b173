// The two sprite banks of TRVI.DAT, and what the layouts of the Scud and
// Tomahawk missions need to know about the pictures in them.
//
// Every building and piece of scenery stands on its last sprite row: to
// put an object's foot on screen row g, give it y = g - 152 - height + 1.
// The ground strip runs from row 152 to 199, so feet belong on rows of
// about 178 to 198 and every object fits (none is taller than 48 rows).
#pragma once
#include <string>

#include "dataset.h"
#include "graphics/sprite_tables.h"
#include "sprite_art.h"

// Kind 1..24, stage 0 intact, 1 damaged, 2 heavily damaged, 3 destroyed.
SpriteArt BuildingArt(int kind, int stage);
const char* BuildingName(int kind);
// Scenery sprite 1..59 (scenery kind minus 100).
SpriteArt SceneryArt(int number);
const char* SceneryName(int number);

// Size of the intact building of a kind (its width is the width byte the
// Tomahawk's blast reads) and of a piece of scenery.
struct ArtSize {
  int width, height;
};
ArtSize BuildingSize(int kind);
ArtSize ScenerySize(int number);

Bytes MakeSpriteBank1();  // 63048 bytes, sprite k at SpriteIndex1[k]
Bytes MakeSpriteBank2();  // 31608 bytes, sprite k at SpriteIndex2[k]

// The index tables that would fit the art as it is drawn now, as C++ for
// graphics/sprite_tables.h (the fixed entries kept): for when the art grows
// past a slot.
std::string SuggestSpriteIndexTables();

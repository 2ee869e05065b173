// The two sprite banks of TRVI.DAT, and what the layouts of the Scud and
// Tomahawk missions need to know about the pictures in them.
//
// Every building and piece of scenery stands on its last sprite row: to
// put an object's foot on screen row g, give it y = g - 152 - height + 1.
// The ground strip runs from row 152 to 199, so feet belong on rows of
// about 178 to 198 and every object fits (none is taller than 48 rows).
//
// Buildings (bank 1, kinds 1..24): 1 anti-aircraft gun, 2 flat-roofed house,
// 3 domed house, 4 mosque, 5 water tower, 6 oil tank, 7 two-storey house,
// 8 row of shops, 9 chemical weapons plant, 10 apartment block, 11 hangar,
// 12 watchtower, 13 small headquarters, 14 hut, 15 palace headquarters,
// 16 warehouse, 17 shrine, 18 villa, 19 mobile Scud launcher, 20 refinery,
// 21 fuel depot, 22 tower block, 23 market, 24 aircraft shelter.
//
// Scenery (bank 2, kind 100 + n): 1..4 pebbles, grass tuft, stones, dry
// twigs; 5..10 palms; 11..14 bushes and scrub; 15, 16, 18 rocks, 17 the Patriot launcher; 19..22 rail
// fence, barbed wire, wire fence, mud wall; 23..26 dunes; 27..31 telegraph
// pole, street lamp, flag, radio mast, road sign; 32..36 wrecks of a car, a
// tank, a truck, a bus, an aircraft's tail; 37..40 bedouin tent, army tent,
// small tent, market awning; 41 sandbag wall, 42 oil drums, 43 crates, 44
// well, 45 oil pump, 46 satellite dish, 47 camel, 48 dead tree, 49 broken
// wall, 50 concrete barriers, 51 tyres, 52 pipes, 53 trough, 54 fuel drums,
// 55 dune ridge, 56 rocks, 57 bush, 58 palm, 59 signpost.
#pragma once
#include <string>

#include "dataset.h"
#include "data/sprite_tables.h"
#include "sprite_art.h"

// Kind 1..24, stage 0 intact, 1 damaged, 2 heavily damaged, 3 destroyed.
SpriteArt BuildingArt(int kind, int stage);
const char* BuildingName(int kind);
// The Patriot battery's launcher, raised, as the Scud mission and its help
// picture show it.
constexpr int kPatriotLauncherScenery = 17;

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
// data/sprite_tables.h (the fixed entries kept): for when the art grows
// past a slot.
std::string SuggestSpriteIndexTables();

// Where each sprite lies in the two banks of TRVI.DAT. The data-set
// generator builds the banks from these same tables, so the program and its
// data can never disagree.
#pragma once
#include <cstdint>

constexpr uint32_t kSpriteBank1Bytes = 63048;
constexpr uint32_t kSpriteBank2Bytes = 31608;

// TRV.DAT, block by block, with no header.
constexpr uint32_t kTrvDatBytes = 8937;
constexpr uint32_t kBasePaletteAt = 0, kBasePaletteBytes = 768;
constexpr uint32_t kFontAt = 768, kFontBlockBytes = 6882;
constexpr uint32_t kPointerAt = 7650, kPointerBytes = 316;
constexpr uint32_t kMarkerAt = 7966, kMarkerBytes = 206;
constexpr uint32_t kFlagAt = 8172, kFlagBytes = 35;
constexpr uint32_t kIconSheetAt = 8207, kIconSheetBytes = 730;

// The menu pointer never covers more than this from the mouse position, so
// erasing that rectangle always wipes it.
constexpr int kPointerAreaWidth = 20, kPointerAreaHeight = 19;
// The briefing map's marker covers this rectangle, drawn 9 left and 7 up
// from the mission's place.
constexpr int kMarkerAreaWidth = 18, kMarkerAreaHeight = 15;

// Sprites of the icon sheet by byte offset. The help arrows are chosen by a
// type 1..5 (index 0 unused); type 5 is type 4 drawn mirrored.
inline constexpr uint16_t kHelpArrowAt[6] = {0, 0, 131, 254, 377, 377};
constexpr uint16_t kTrophyIconAt = 491;
constexpr uint16_t kStarIconAt = 564;
constexpr uint16_t kDifficultyIconAt = 647;

// Bank 1 holds 24 kinds of building, each in four stages: kind k intact is
// sprite k, then damaged, heavily damaged and destroyed 24 apart.
constexpr int kBuildingKinds = 24;
constexpr int kBuildingStageStep = 24;
constexpr uint8_t kGunKind = 1;
constexpr uint8_t kChemicalPlantKind = 9;
constexpr uint8_t kSmallHeadquartersKind = 13;
constexpr uint8_t kPalaceHeadquartersKind = 15;
constexpr uint8_t kScudLauncherKind = 19;
// Scenery kinds 101..159 are sprites 1..59 of bank 2.
constexpr uint8_t kFirstSceneryKind = 101;

// Entry k (1..96) at index k; index 0 unused.
inline constexpr uint16_t SpriteIndex1[97] = {
    0,     0,     288,   861,   1425,  2000,  2600,  3200,  3800,  4659,
    5300,  6500,  7700,  9436,  9900,  10258, 11300, 12300, 13300, 14532,
    15300, 16100, 16900, 17700, 18500, 19100, 19700, 20300, 20900, 21500,
    22100, 22700, 23300, 23900, 24500, 25100, 25700, 26300, 26900, 27500,
    28100, 28700, 29300, 29900, 30500, 31100, 31700, 32300, 32900, 33500,
    34100, 34700, 35300, 35900, 36500, 37100, 37700, 38300, 38900, 39500,
    40100, 40700, 41300, 41900, 42500, 43100, 43700, 44300, 44900, 45500,
    46100, 46700, 47300, 47900, 48500, 49100, 49700, 50300, 50900, 51500,
    52100, 52700, 53300, 53900, 54500, 55100, 55700, 56300, 56900, 57500,
    58100, 58700, 59300, 59900, 60500, 61100, 62271};

// Entry k (1..59) at index k; index 0 unused.
inline constexpr uint16_t SpriteIndex2[60] = {
    0,     0,     55,    110,   165,   700,   1250,  1800,  2350,  2900,
    3450,  4000,  4550,  5100,  5650,  6200,  6750,  7300,  7850,  8400,
    8950,  9500,  10050, 10600, 11150, 11700, 12250, 12800, 13350, 13900,
    14450, 15000, 15550, 16100, 16650, 17200, 17750, 18300, 18850, 19400,
    19950, 20500, 21050, 21600, 22150, 22700, 23250, 23800, 24350, 24900,
    25450, 26000, 26550, 27100, 27650, 28200, 28750, 29300, 30500, 31532};

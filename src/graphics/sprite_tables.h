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
    0, 0, 288, 861, 1425, 2408, 2983, 3429, 4037, 4659,
    6189, 7509, 8628, 9436, 9937, 10258, 11862, 12710, 13720, 14532,
    15167, 16522, 17133, 18217, 18765, 19613, 19840, 20279, 20644, 21660,
    22264, 22738, 23375, 24025, 25264, 26300, 27133, 27658, 28088, 28340,
    29797, 30501, 31366, 32035, 32672, 34024, 34632, 35717, 36261, 37111,
    37321, 37736, 38071, 38981, 39535, 39964, 40554, 41163, 42337, 43296,
    44113, 44608, 45009, 45232, 46652, 47324, 48156, 48786, 49442, 50710,
    51274, 52291, 52819, 53673, 53839, 54084, 54266, 54869, 55133, 55400,
    55654, 56016, 56661, 57126, 57590, 57905, 58146, 58291, 58971, 59326,
    59777, 60154, 60491, 61146, 61472, 61926, 62271};

// Entry k (1..59) at index k; index 0 unused.
inline constexpr uint16_t SpriteIndex2[60] = {
    0, 0, 55, 110, 165, 541, 1395, 2121, 2721, 3471,
    4164, 5025, 5444, 5929, 6322, 6766, 7208, 7756, 8232, 8760,
    9364, 10038, 10796, 11373, 12026, 12546, 13256, 13715, 14274, 14774,
    15317, 16035, 16487, 17012, 17639, 18217, 18915, 19565, 20168, 20722,
    21143, 21730, 22232, 22788, 23355, 23909, 24589, 25118, 25715, 26211,
    26770, 27325, 27745, 28267, 28715, 29221, 29960, 30452, 30854, 31532};

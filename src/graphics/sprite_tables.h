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
    15147, 16513, 17135, 18230, 18789, 19648, 19892, 20342, 20718, 21745,
    22360, 22845, 23493, 24154, 25404, 26451, 27295, 27831, 28272, 28535,
    30003, 30718, 31594, 32274, 32887, 34250, 34869, 35965, 36520, 37381,
    37614, 38042, 38388, 39315, 39890, 40335, 40927, 41546, 42744, 43716,
    44541, 45051, 45463, 45695, 47126, 47809, 48649, 49289, 49934, 51218,
    51792, 52813, 53359, 54223, 54401, 54655, 54846, 55351, 55603, 55877,
    56138, 56490, 57058, 57456, 57913, 58157, 58410, 58566, 59190, 59545,
    59938, 60313, 60646, 61215, 61553, 61960, 62271};

// Entry k (1..59) at index k; index 0 unused.
inline constexpr uint16_t SpriteIndex2[60] = {
    0, 0, 55, 110, 165, 541, 1395, 2121, 2721, 3471,
    4164, 5025, 5444, 5929, 6322, 6766, 7208, 7756, 8232, 8760,
    9364, 10038, 10796, 11373, 12026, 12546, 13256, 13715, 14274, 14774,
    15317, 16035, 16487, 17012, 17639, 18217, 18915, 19565, 20168, 20722,
    21143, 21730, 22232, 22788, 23355, 23909, 24589, 25118, 25715, 26211,
    26770, 27325, 27745, 28267, 28715, 29221, 29960, 30452, 30854, 31532};

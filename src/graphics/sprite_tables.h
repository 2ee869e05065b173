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
    0, 0, 288, 861, 1425, 2410, 2980, 3428, 4038, 4659,
    6189, 7509, 8628, 9436, 9937, 10258, 11862, 12710, 13720, 14532,
    15166, 16520, 17130, 18213, 18760, 19607, 19833, 20271, 20635, 21650,
    22249, 22722, 23358, 24007, 25245, 26280, 27112, 27636, 28065, 28316,
    29772, 30475, 31339, 32007, 32643, 33994, 34601, 35685, 36228, 37077,
    37292, 37704, 38037, 38953, 39508, 39941, 40530, 41142, 42321, 43280,
    44096, 44590, 44987, 45211, 46624, 47290, 48107, 48736, 49420, 50692,
    51259, 52271, 52798, 53649, 53814, 54056, 54242, 54844, 55120, 55380,
    55636, 55997, 56642, 57101, 57559, 57873, 58112, 58257, 58938, 59291,
    59745, 60123, 60507, 61161, 61480, 61933, 62271};

// Entry k (1..59) at index k; index 0 unused.
inline constexpr uint16_t SpriteIndex2[60] = {
    0, 0, 55, 110, 165, 546, 1337, 2026, 2618, 3349,
    4011, 4820, 5244, 5734, 6132, 6581, 7028, 7581, 8062, 8595,
    9204, 9883, 10646, 11228, 11886, 12411, 13126, 13590, 14154, 14659,
    15207, 15930, 16387, 16917, 17549, 18132, 18835, 19490, 20098, 20657,
    21083, 21675, 22182, 22743, 23315, 23874, 24559, 25093, 25695, 26196,
    26760, 27320, 27745, 28272, 28725, 29236, 29980, 30477, 30884, 31532};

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
// The game reads the blocks one after another, so each must start where
// the one before it ends.
static_assert(kFontAt == kBasePaletteAt + kBasePaletteBytes);
static_assert(kPointerAt == kFontAt + kFontBlockBytes);
static_assert(kMarkerAt == kPointerAt + kPointerBytes);
static_assert(kFlagAt == kMarkerAt + kMarkerBytes);
static_assert(kIconSheetAt == kFlagAt + kFlagBytes);
static_assert(kTrvDatBytes == kIconSheetAt + kIconSheetBytes);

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
// The four kinds a Tomahawk is sent against, in the order they are shown.
inline constexpr uint8_t kTargetKinds[4] = {kChemicalPlantKind, kSmallHeadquartersKind,
                                            kPalaceHeadquartersKind, kScudLauncherKind};
struct SpritePlace {
  int16_t x, y;
};
// Scenery kinds 101..159 are sprites 1..59 of bank 2.
constexpr uint8_t kFirstSceneryKind = 101;

// Entry k (1..96) at index k; index 0 unused.
inline constexpr uint16_t SpriteIndex1[97] = {
    0, 0, 288, 861, 1425, 2408, 2983, 3429, 4037, 4659,
    5980, 7370, 8559, 9436, 9937, 10258, 11862, 12710, 13720, 14532,
    15154, 16527, 17156, 18258, 18824, 19690, 19941, 20398, 20781, 21815,
    22437, 22929, 23584, 24252, 25232, 26286, 27137, 27680, 28128, 28398,
    29873, 30595, 31478, 32165, 32785, 34155, 34781, 35884, 36446, 37314,
    37554, 37989, 38342, 39276, 39858, 40310, 40909, 41535, 42512, 43491,
    44323, 44840, 45259, 45498, 46936, 47626, 48473, 49120, 49772, 51063,
    51644, 52672, 53225, 54096, 54281, 54542, 54740, 55252, 55511, 55792,
    56060, 56419, 56950, 57355, 57819, 58070, 58330, 58493, 59124, 59486,
    59886, 60268, 60608, 61184, 61529, 61943, 62271};

// Entry k (1..59) at index k; index 0 unused.
inline constexpr uint16_t SpriteIndex2[60] = {
    0, 0, 55, 110, 165, 541, 1395, 2121, 2721, 3471,
    4164, 5025, 5444, 5929, 6322, 6766, 7208, 7756, 8232, 8760,
    9364, 9995, 10788, 11367, 12020, 12540, 13250, 13709, 14268, 14768,
    15311, 16029, 16481, 17006, 17633, 18211, 18909, 19559, 20162, 20716,
    21137, 21724, 22226, 22782, 23349, 23903, 24583, 25112, 25709, 26205,
    26764, 27319, 27739, 28261, 28709, 29215, 29954, 30446, 30848, 31532};

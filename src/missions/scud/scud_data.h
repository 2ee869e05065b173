// TRV1.DAT, as the Scud mission reads it and the data-set generator writes
// it: four image blocks one after another, then the fourteen settlement
// layouts. Both sides build on these numbers, so they cannot disagree.
#pragma once
#include <cstdint>

#include "data/data_files.h"
#include "data/mission_kinds.h"

namespace scud {

// Block sizes as reserved, and the bytes read from TRV1.DAT into them.
constexpr uint16_t kScudImagesSize = 1320, kScudImagesRead = 1316;
constexpr uint16_t kPatriotImagesSize = 616, kPatriotImagesRead = 614;
constexpr uint16_t kChopperImagesSize = 632, kChopperImagesRead = 626;
constexpr uint16_t kJetImagesSize = 256, kJetImagesRead = 249;

// Where each block starts in the file: the mission reads them in turn.
constexpr uint32_t kScudImagesAt = 0;
constexpr uint32_t kPatriotImagesAt = kScudImagesAt + kScudImagesRead;
constexpr uint32_t kChopperImagesAt = kPatriotImagesAt + kPatriotImagesRead;
constexpr uint32_t kJetImagesAt = kChopperImagesAt + kChopperImagesRead;

constexpr int kSettlements = 50;            // entries of one layout
constexpr uint16_t kGroundObjectBytes = 5;  // kind, health, x low, x high, y
constexpr int16_t kStripTop = 152;  // first row of the strip; objects' y counts from it
constexpr uint32_t kLayoutsOffset = 2805;   // layout k at 2805 + 250 k
constexpr uint16_t kLayoutBytes = 250;
constexpr int kLayoutCount = 14;
constexpr uint32_t kTrv1DatBytes = kLayoutsOffset + kLayoutCount * kLayoutBytes;
static_assert(kLayoutsOffset == kJetImagesAt + kJetImagesRead);
static_assert(kLayoutBytes == kSettlements * kGroundObjectBytes);
// The file the mission reads, as its row of the kinds table names it.
inline constexpr const char* kDataFile = DataFileOfKind(ScudKind);
static_assert(DataFileBytes(kDataFile) == kTrv1DatBytes);

// Where each image starts inside its block.
constexpr uint16_t kScudFlat = 0, kScudShallow = 73, kScudDiagonal = 150,
                   kScudSteep = 231, kScudExplosion = 310;
constexpr uint16_t kSmallBurst = 116, kLargeBurst = 252;
constexpr uint16_t kChopperFrameA = 0, kChopperFrameB = 313;
constexpr uint16_t kJetTypeA = 0, kJetTypeB = 116;
// Patriot images 1..4; entry 0 unused.
inline constexpr uint16_t PatriotImageOffsets[5] = {0, 0, 29, 60, 90};
// Every Patriot leaves from the launcher of the battery that each layout's
// corner holds, and its images must read from there over every sky.
constexpr int16_t kLauncherX = 24;
constexpr int16_t kLauncherY = 156;

// The fourteen Scud missions in layout order: layout k belongs to
// ScudLayoutMissions[k].
inline constexpr uint8_t ScudLayoutMissions[kLayoutCount] = {
    3, 6, 9, 12, 14, 17, 19, 22, 24, 27, 30, 32, 35, 39};

}  // namespace scud

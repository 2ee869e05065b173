// TRV2.DAT, as the Tomahawk mission reads it and the data-set generator
// writes it: the missile's images, the launch site, then one layout of ten
// screens for each of the eight Tomahawk missions.
#pragma once
#include <cstdint>

#include "data/data_files.h"
#include "data/mission_kinds.h"
#include "data/sprite_tables.h"

namespace tomahawk {

constexpr uint16_t kTomahawkImagesSize = 1480;
constexpr uint16_t kLaunchSiteImageSize = 4856;
constexpr uint32_t kTomahawkImagesAt = 0;
constexpr uint32_t kLaunchSiteImageAt = kTomahawkImagesAt + kTomahawkImagesSize;

// Where each image starts inside TomahawkImages.
constexpr uint16_t kImageLevelA = 0, kImageLevelB = 27, kImageClimbing = 54,
                   kImageDiving = 88, kImageSpark = 122, kImageExplosion1 = 152,
                   kImageExplosion2 = 295, kImageExplosion3 = 623;

// The missile is wiped as 10 x 5 from its origin, so every flight image
// stays inside that; the spark is drawn at (3, 1) of it, inside the same.
constexpr int16_t kMissileWidth = 10, kMissileHeight = 5;
constexpr int16_t kSparkDx = 3, kSparkDy = 1;
// Explosions are drawn this far left of and above the missile.
constexpr int16_t kExplosionDx = -18, kExplosionDy = -12;

constexpr int kScreens = 10;                // screens of one layout
constexpr int kObjects = 50;                // GroundObjects of one screen
constexpr uint16_t kGroundObjectBytes = 5;  // kind, health, x low, x high, y
constexpr uint16_t kScreenBytes = kObjects * kGroundObjectBytes;
constexpr uint16_t kLayoutBytes = kScreens * kScreenBytes;
constexpr int16_t kStripTop = 152;  // objects' y counts from this row
constexpr int16_t kStripRows = 48;
constexpr int kLayoutCount = 8;
constexpr uint32_t kLayoutsAt = kLaunchSiteImageAt + kLaunchSiteImageSize;
constexpr uint32_t kTrv2DatBytes = kLayoutsAt + kLayoutCount * kLayoutBytes;
static_assert(kLayoutsAt == 6336);
static_assert(kLayoutBytes == 2500);
static_assert(kTrv2DatBytes == 26336);
// The file the mission reads, as its row of the kinds table names it.
inline constexpr const char* kDataFile = DataFileOfKind(TomahawkKind);
static_assert(DataFileBytes(kDataFile) == kTrv2DatBytes);

// The launch site stands at (0, 8) of the strip on screen 1, and each
// missile leaves it from (96, 166).
constexpr int16_t kLaunchSiteX = 0, kLaunchSiteY = 8;
constexpr int16_t kLaunchX = 96, kLaunchY = 166;

// The kinds the mission counts: kGunKind fires, these four are targets.
constexpr int kMaxGuns = 10;
constexpr bool IsTargetKind(uint8_t kind) {
  return kind == kChemicalPlantKind || kind == kSmallHeadquartersKind ||
         kind == kPalaceHeadquartersKind || kind == kScudLauncherKind;
}

// Layout k belongs to TomahawkLayoutMissions[k].
inline constexpr uint8_t TomahawkLayoutMissions[kLayoutCount] = {5, 10, 15, 21,
                                                                 28, 31, 36, 40};

}  // namespace tomahawk

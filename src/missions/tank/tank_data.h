// TRV3.DAT, as the Tank mission reads it and the data-set generator writes
// it: five sprite blocks one after another, read in order with no seeks.
// Both sides build on these numbers, so they cannot disagree.
#pragma once
#include <cstdint>

#include "data/data_files.h"
#include "data/mission_kinds.h"

namespace tank {

// Block sizes as reserved, and the bytes read from TRV3.DAT into them.
// The tank block is reserved a little larger than it is read.
constexpr uint16_t kTankSpritesSize = 6488, kTankSpritesRead = 6482;
constexpr uint16_t kTruckSpritesSize = 7693, kTruckSpritesRead = 7693;
constexpr uint16_t kBlastSpritesSize = 497, kBlastSpritesRead = 497;
constexpr uint16_t kChopperSpritesSize = 1074, kChopperSpritesRead = 1074;
constexpr uint16_t kTransporterSpritesSize = 1935, kTransporterSpritesRead = 1935;

// Where each block starts in the file.
constexpr uint32_t kTankSpritesAt = 0;
constexpr uint32_t kTruckSpritesAt = kTankSpritesAt + kTankSpritesRead;
constexpr uint32_t kBlastSpritesAt = kTruckSpritesAt + kTruckSpritesRead;
constexpr uint32_t kChopperSpritesAt = kBlastSpritesAt + kBlastSpritesRead;
constexpr uint32_t kTransporterSpritesAt = kChopperSpritesAt + kChopperSpritesRead;
constexpr uint32_t kTrv3DatBytes = kTransporterSpritesAt + kTransporterSpritesRead;
static_assert(kTruckSpritesAt == 6482 && kBlastSpritesAt == 14175 &&
              kChopperSpritesAt == 14672 && kTransporterSpritesAt == 15746);
static_assert(kTrv3DatBytes == 17681);
// The file the mission reads, as its row of the kinds table names it.
inline constexpr const char* kDataFile = DataFileOfKind(TankKind);
static_assert(DataFileBytes(kDataFile) == kTrv3DatBytes);

// Damage stages 1 (intact) .. 5 (wreck); entry 0 unused.
constexpr int kStages = 5;
// Where each sprite starts inside its block, [phase][stage]. Phase 1 is
// drawn while the animation phase is set, phase 0 while it is clear.
// A sprite owns the bytes from its offset to the next sprite's (or the
// block's end); it may end early, the bytes after its end mark are unused.
inline constexpr uint16_t TankImageOffsets[2][kStages + 1] = {
    {0, 542, 1639, 2746, 3849, 5446},
    {0, 0, 1084, 2194, 3304, 4411}};
inline constexpr uint16_t TruckImageOffsets[2][kStages + 1] = {
    {0, 714, 2127, 3497, 4820, 6578},
    {0, 0, 1428, 2826, 4149, 5469}};
constexpr uint16_t kSmallBlast = 0, kLargeBlast = 107;
constexpr uint16_t kChopperFlying[2] = {366, 0};    // [phase]
constexpr uint16_t kChopperTurning[2] = {903, 732};  // [phase]
constexpr uint16_t kTransporterDriving = 0;
constexpr uint16_t kTransporterWreck[2] = {1232, 526};  // [phase]

// Where the mission draws each sprite's origin (top left), screen rows.
constexpr int16_t kTankY = 167;
constexpr int16_t kTruckY = 170;
constexpr int16_t kTransporterY = 170;
constexpr int16_t kChopperY = 100;
// The blasts, relative to the shell, missile or bomb they belong to.
constexpr int16_t kShellBlastDx = -7, kShellBlastDy = -4;          // on the hit
constexpr int16_t kShellBlastMirrorDx = -5, kShellBlastMirrorDy = -3;  // next frame
constexpr int16_t kMissileSmallBlastDx = -7, kMissileSmallBlastY = 182;
constexpr int16_t kMissileLargeBlastDx = -12, kMissileLargeBlastY = 170;
constexpr int16_t kBombBlastDx = -7, kBombBlastY = 174;

// The ground strip: rows 168..199, every row scrolled on its own.
constexpr int16_t kStripTop = 168;
constexpr int kStripRows = 32;
// The row the tracks and wheels of the three vehicles rest on: the lowest
// row each of them paints (the wrecks' flames and smoke rise from it).
constexpr int16_t kGroundLine = 192;
// The chopper's box, rebuilt while it flies: 14 rows from kChopperY,
// from ChopperX - 5, 46 columns composed and 44 shown.
constexpr int16_t kChopperBoxLeft = 5;
constexpr int kChopperBoxRows = 14, kChopperBoxComposed = 46, kChopperBoxShown = 44;

// How large each sprite may be so that it stays inside what the mission
// redraws: the vehicles between the strip's top and the ground line, the
// chopper (also mirrored, which moves it one column right) inside its box.
// The tank's top sprite row lies on row 167, which is never shown.
constexpr int kTankMaxWidth = 56, kTankMaxHeight = kGroundLine - kTankY + 1;     // 26
constexpr int kTruckMaxWidth = 58, kTruckMaxHeight = kGroundLine - kTruckY + 1;  // 23
constexpr int kTransporterMaxWidth = 48, kTransporterMaxHeight = kGroundLine - kTransporterY + 1;
constexpr int kChopperMaxWidth = 38, kChopperMaxHeight = kChopperBoxRows;
constexpr int kSmallBlastMaxWidth = 15, kSmallBlastMaxHeight = 10;
constexpr int kLargeBlastMaxWidth = 26, kLargeBlastMaxHeight = 24;
// Points of the vehicles the mission aims from or at, sprite-relative.
constexpr int16_t kTankMuzzleX = 42;         // shells and missile leave at (x + 42, 176)
constexpr int16_t kTankCentreX = 28;         // the chopper's missile is judged against it
constexpr int16_t kTransporterCentreX = 22;  // the player's missile is judged against it
constexpr int16_t kTruckGunX = 10;           // truck shells leave at (x + 10 + 2 slot, 180)
// The player's shell: fired from row 176 at 8 pixels a step with lift 6,
// it is back at that row 20 steps and 160 pixels on (the help picture
// draws its arc from these).
constexpr int16_t kShellLaunchY = 176;
constexpr int16_t kPlayerShellSpeed = 8, kPlayerShellLift = 6;

// Added after the first layout, so that nothing the mission draws straight
// onto the screen is left behind above the strip, which is never redrawn:
// the tank's sprite row 0 lies on row 167, a sky row that erased shells are
// copied back from, so it stays empty; and no tank or truck pixel stands
// above row 172, because a shell that hits there gets its small blast drawn
// 4 rows higher, and the strip starts at 168.
constexpr int16_t kVehicleTopRow = 172;  // highest row a tank or truck paints
constexpr int kTankFirstRow = kVehicleTopRow - kTankY;    // 5: sprite rows 5..25
constexpr int kTruckFirstRow = kVehicleTopRow - kTruckY;  // 2: sprite rows 2..22
// The blasts that land on the ground paint nothing above the strip either;
// their origins above are all at row 170 or lower.

// Colours the hit tests read off the screen: the tank is drawn only in
// 0..36 and the truck only in 240..255; nothing else in the strip may use
// them where a shell can land.
constexpr uint8_t kTankColourLimit = 37;   // below: the player's tank
constexpr uint8_t kTruckColourFirst = 240;  // from here: the truck

}  // namespace tank

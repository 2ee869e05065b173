// What each arrow of the help tutorial points at: one row per arrow, the
// thing under its tip and where that thing lies in the page's picture. The
// data-set generator composes the mission pictures of TRVS.DAT by these
// rows, so the art and the arrows cannot drift apart.
#pragma once
#include <cstdint>

#include "frontend/help.h"
#include "missions/combat/combat_data.h"
#include "missions/scud/scud_data.h"
#include "missions/tank/tank_data.h"
#include "missions/tomahawk/tomahawk_data.h"

// Where an arrow's tip pixel lies from the origin it is drawn at, and the
// way it points. Type 5 is type 4 mirrored: sprite column c lands on
// x + width - c, so its tip (column 0) is 15 to the right.
struct HelpArrowTip {
  int8_t dx, dy;      // the tip pixel
  int8_t stepX, stepY;  // one pixel further the way it points
};
inline constexpr HelpArrowTip kHelpArrowTips[6] = {
    {0, 0, -1, -1}, {0, 0, -1, -1}, {4, 0, 0, -1}, {4, 11, 0, 1}, {0, 4, -1, 0}, {15, 4, 1, 0}};
// A thing counts as pointed at when it starts within this many pixels of
// the tip, the way the arrow points.
constexpr int kHelpArrowReach = 10;

enum class HelpThingKind : uint8_t {
  Sprite,  // a run-list sprite of a data file, origin at (x, y)
  Block,   // a ScreenBlock of a data file (a sniper's opening), put at (x, y)
  Art,     // drawn for the picture itself, by name
  Box,     // a filled rectangle of `colour` (a status bar)
  Cross,   // the Scud mission's crosshair, centre pixel at (x, y)
  Sight,   // the Combat mission's gun sight, origin at (x, y)
  Label,   // status line text in the game's font, origin at (x, y)
  Shell,   // a Tank shell: `colour` at (x, y), the colour two up at (x + 1, y)
  Bomb,    // the Tank chopper's missile: four columns of two pixels
};

struct HelpThing {
  uint8_t page, arrow;  // HelpPages[page].arrows[arrow]
  const char* name;
  HelpThingKind kind;
  const char* file;  // Sprite, Block
  uint32_t at;       // Sprite, Block: byte offset in the file
  // The rectangle in the picture: Sprite, Block and Art from their origin
  // (x, y) over their full width and height; Box, Cross, Sight and Label
  // the pixels they cover.
  int16_t x, y, w, h;
  uint8_t colour;  // Box: its frame; Shell: its head
  // The part of a sprite the arrow means (the tank's hull, its gun), from
  // the sprite's origin; none: the whole sprite.
  int16_t partX = 0, partY = 0, partW = 0, partH = 0;
};

namespace help_art {
constexpr uint32_t kScudAt = scud::kScudImagesAt, kPatriotAt = scud::kPatriotImagesAt,
                   kChopperAt = scud::kChopperImagesAt, kJetAt = scud::kJetImagesAt;
// TRVI.DAT: bank 1, then bank 2.
constexpr uint32_t Bank1(int k) { return SpriteIndex1[k]; }
constexpr uint32_t Bank2(int k) { return kSpriteBank1Bytes + SpriteIndex2[k]; }
// TRV4.DAT: layout 3's sniper images and the troop and weapon sprites.
constexpr uint32_t Camp(uint16_t image) { return combat::kTargetImagesAt[3] + image; }
constexpr uint32_t FarMan(int frame) {
  return combat::kFarTroopSpritesAt + combat::TroopSpriteOffsets[3][frame];
}
constexpr uint32_t MidMan(int frame) {
  return combat::kMidTroopSpritesAt + combat::TroopSpriteOffsets[2][frame];
}
constexpr uint32_t Tomahawk(uint16_t image) { return tomahawk::kTomahawkImagesAt + image; }
constexpr uint32_t Tank(int stage) { return tank::kTankSpritesAt + tank::TankImageOffsets[0][stage]; }
constexpr uint32_t Truck(int stage) { return tank::kTruckSpritesAt + tank::TruckImageOffsets[0][stage]; }
constexpr uint32_t Weapon(int w) { return combat::kWeaponSpritesAt + combat::Weapons[w].iconSprite; }
}  // namespace help_art

// Picture 9 stands the Tank mission's ground this much higher.
constexpr int kHelpTankRaise = 44;
// The reach of the pictured tank: the dotted arc of a shell from its gun,
// one dot a flight step, landing 160 pixels on.
constexpr int kHelpTankArcSteps = 20;

// Colours the missions draw their marks in: the crosshair, sight and
// flak on dark skies, and the frames of the damage and hits bars.
constexpr uint8_t kHelpWhite = 15, kHelpBarFrame = 25, kHelpDamageFrame = 28;
// The Tomahawk's dive path on picture 11: cyan, unlike the flak and the sky.
constexpr uint8_t kHelpDiveColour = 122;
// The Tank chopper's missile, column by column.
inline constexpr uint8_t kHelpBombColours[4] = {46, 52, 38, 55};

using HK = HelpThingKind;
inline constexpr HelpThing kHelpThings[] = {
    // Picture 12, the camp: its snipers' openings, the men crossing below
    // them, and the status line.
    {4, 0, "gun sight", HK::Sight, nullptr, 0, 169, 68, 7, 5, 0},
    {5, 0, "foxhole", HK::Block, combat::kDataFile, help_art::Camp(12678), 81, 83, 17, 13, 0},
    {5, 1, "window", HK::Block, combat::kDataFile, help_art::Camp(1458), 204, 39, 24, 20, 0},
    {5, 2, "doorway", HK::Block, combat::kDataFile, help_art::Camp(8352), 205, 72, 15, 17, 0},
    {6, 0, "man crossing", HK::Sprite, combat::kDataFile, help_art::FarMan(2), 42, 94, 30, 33, 0},
    {6, 1, "man crossing", HK::Sprite, combat::kDataFile, help_art::MidMan(5), 198, 92, 36, 44, 0},
    {7, 0, "weapon", HK::Sprite, combat::kDataFile, help_art::Weapon(0), 80, 136, 37, 22, 0},
    {8, 0, "men across", HK::Label, nullptr, 0, 158, 142, 82, 10, 0},
    // Picture 9, a tank duel on a dune field: the tank on a rise on the
    // left, the truck and a transporter on the right, a chopper turning
    // overhead with its missile on the way down, shells in the air and
    // the two status bars.
    {9, 0, "tank", HK::Sprite, tank::kDataFile, help_art::Tank(1), 46, 123, 43, 26, 0, 0, 14, 43, 12},
    {10, 0, "armored truck", HK::Sprite, tank::kDataFile, help_art::Truck(1), 196, 133, 40, 23, 0},
    {11, 0, "tank's gun", HK::Sprite, tank::kDataFile, help_art::Tank(1), 46, 123, 43, 26, 0, 31, 9, 12, 5},
    {12, 0, "truck's shell", HK::Shell, nullptr, 0, 140, 119, 2, 1, 45},
    {13, 0, "chopper", HK::Sprite, tank::kDataFile, tank::kChopperSpritesAt + tank::kChopperFlying[0], 212, 80, 37, 13, 0},
    {14, 0, "chopper's missile", HK::Bomb, nullptr, 0, 117, 125, 4, 2, 0},
    {15, 0, "troop transporter", HK::Sprite, tank::kDataFile, tank::kTransporterSpritesAt + tank::kTransporterDriving, 240, 133, 41, 23, 0},
    {16, 0, "green bar", HK::Box, nullptr, 0, 44, 5, 82, 6, kHelpBarFrame},
    {17, 0, "red bar", HK::Box, nullptr, 0, 44, 13, 82, 6, kHelpBarFrame},
    // Picture 10, the town under Scud attack, its ground raised to leave
    // room for the text.
    {19, 0, "water tower", HK::Sprite, "TRVI.DAT", help_art::Bank1(5), 91, 119, 16, 33, 0},
    {19, 1, "two-storey house", HK::Sprite, "TRVI.DAT", help_art::Bank1(7), 176, 126, 21, 26, 0},
    {19, 2, "villa", HK::Sprite, "TRVI.DAT", help_art::Bank1(18), 231, 129, 29, 23, 0},
    {21, 0, "scud", HK::Sprite, scud::kDataFile, help_art::kScudAt + scud::kScudShallow, 228, 22, 14, 8, 0},
    {22, 0, "chopper", HK::Sprite, scud::kDataFile, help_art::kChopperAt + scud::kChopperFrameA, 88, 73, 39, 11, 0},
    {23, 0, "jet", HK::Sprite, scud::kDataFile, help_art::kJetAt + scud::kJetTypeA, 110, 94, 31, 6, 0},
    {24, 0, "launcher", HK::Art, nullptr, 0, 39, 126, 22, 18, 0},
    {24, 1, "patriot", HK::Sprite, scud::kDataFile, help_art::kPatriotAt + scud::PatriotImageOffsets[2], 147, 97, 5, 6, 0},
    {24, 2, "burst", HK::Sprite, scud::kDataFile, help_art::kPatriotAt + scud::kSmallBurst, 215, 82, 14, 7, 0},
    {25, 0, "crosshair", HK::Cross, nullptr, 0, 237, 77, 4, 3, 0},
    {25, 1, "crosshair", HK::Cross, nullptr, 0, 237, 77, 4, 3, 0},
    {27, 0, "damage bar", HK::Box, nullptr, 0, 2, 2, 53, 6, kHelpDamageFrame},
    // Picture 11, a screen of the Tomahawk's flight: the missile over the
    // town, the guns' shells rising, a target below, the blast of a missile
    // that flew past its last screen, and the hits bar.
    {28, 0, "tomahawk", HK::Sprite, tomahawk::kDataFile, help_art::Tomahawk(tomahawk::kImageLevelA), 218, 75, 10, 3, 0},
    {29, 0, "flak shell", HK::Box, nullptr, 0, 185, 51, 1, 1, kHelpWhite},
    {29, 1, "flak shell", HK::Box, nullptr, 0, 110, 69, 1, 1, kHelpWhite},
    {30, 0, "chemical weapons plant", HK::Sprite, "TRVI.DAT", help_art::Bank1(kChemicalPlantKind), 103, 131, 44, 27, 0},
    {32, 0, "hits bar", HK::Box, nullptr, 0, 10, 2, 53, 6, kHelpBarFrame},
    {33, 0, "hits bar", HK::Box, nullptr, 0, 10, 2, 53, 6, kHelpBarFrame},
    {34, 0, "self-detonation", HK::Sprite, tomahawk::kDataFile, help_art::Tomahawk(tomahawk::kImageExplosion3), 274, 74, 44, 26, 0},
};

// The targets on picture 11, by kind and sprite origin: page 31's panel
// covers every one of them whole.
struct HelpTargetPlace {
  uint8_t kind;
  int16_t x, y;
};
inline constexpr HelpTargetPlace kHelpTomahawkTargets[] = {
    {kChemicalPlantKind, 103, 131},
    {kPalaceHeadquartersKind, 44, 121},
    {kSmallHeadquartersKind, 166, 140},
    {kScudLauncherKind, 226, 140},
};


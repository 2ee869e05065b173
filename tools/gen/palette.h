// The palette plan: which entries every picture shares and which each
// picture may colour for itself. docs/palette.md is the same plan in words.
//
// Entries 0..127 are the same in every picture and in BasePalette, so that
// text, boxes, bars, sights and every sprite look alike wherever they are
// drawn. Backdrops also share 240..255, the Tank mission's truck. Whatever
// is left (128..255 on screens, 128..239 on backdrops) is the picture's own.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

// One palette entry as the VGA DAC takes it, 0..63 a component.
struct Rgb6 {
  uint8_t r, g, b;
  bool operator==(const Rgb6&) const = default;
};
using Palette6 = std::array<Rgb6, 256>;
// A set of palette entries, for restricting colour searches.
using EntrySet = std::bitset<256>;

// 8-bit component as stored in a PCX palette, chosen so that the loader's
// shift right by 2 gives the 6-bit value back.
constexpr uint8_t To8(uint8_t c6) { return static_cast<uint8_t>((c6 << 2) | (c6 >> 4)); }
constexpr uint8_t To6(uint8_t c8) { return static_cast<uint8_t>(c8 >> 2); }

// --- Entries with a fixed meaning --------------------------------------
namespace pal {
constexpr uint8_t kBlack = 0;
// 1..36 belong to the player's tank in the Tank mission (its hit test takes
// any colour below 37 for the tank), and hold the interface greys too.
constexpr uint8_t kTankFirst = 0, kTankLast = 36;
constexpr uint8_t kWhite = 15;        // font body, sights, crosshair, flak on dark skies
constexpr uint8_t kFlakDark = 16;     // flak on bright skies (backdrops 2, 5, 6)
constexpr uint8_t kFontShadow = 18;
// Box and frame ramp, dark to light: fills 22/23, bevels 24..28.
constexpr uint8_t kBox22 = 22, kBox23 = 23, kBox24 = 24, kBox25 = 25,
                  kBox26 = 26, kBox27 = 27, kBox28 = 28;
constexpr uint8_t kSettingOff = 34;   // settings box not selected
constexpr uint8_t kGreyed = 35;       // a greyed-out settings label
constexpr uint8_t kSettingOn = 40;    // settings box selected, volume lit
constexpr uint8_t kGreyable = 50;     // settings labels that may grey out
constexpr uint8_t kRedBar = 52;       // Scud damage bar, low
constexpr uint8_t kRed = 53;          // truck bar, Tomahawk bar with targets left
constexpr uint8_t kHelpPanel = 54;    // help page panel behind the target pictures
constexpr uint8_t kBloodDark = 73, kBlood = 74;  // Combat figures only
constexpr uint8_t kGreenBar = 77;     // Scud damage bar, high
constexpr uint8_t kNameFrame = 78;    // Hall of Fame name entry bar
constexpr uint8_t kGreen = 79;        // player's bar, Tomahawk bar when done
constexpr uint8_t kYellow = 117;      // Scud damage bar, middle
constexpr uint8_t kDustLight = 125, kDustDark = 127;  // Tank ground specks
// Shots drawn by the Tank mission as pixel pairs.
constexpr uint8_t kTruckShellHead = 45, kTruckShellTail = 47;
constexpr uint8_t kPlayerShellHead = 117, kPlayerShellTail = 119;
constexpr uint8_t kSharedLast = 127;
// The main menu's seven labels, each its own entry so that hovering can
// relight one.
constexpr uint8_t kMenuLabelFirst = 128, kMenuLabelLast = 134;
constexpr uint8_t kCreditsText = 236;  // the credits strip's revealed lines
// Backdrops: the truck's colours; its hit test takes any colour from 240.
constexpr uint8_t kTruckFirst = 240, kTruckLast = 255;
constexpr uint8_t kCursor = 254;       // name entry cursor (BasePalette)
constexpr uint8_t kLight = 255;        // white on every backdrop
}  // namespace pal

// The night backdrop (3): the loader dims entries 0..127 but 15 to two
// thirds, rounding halves away from zero.
constexpr int kNightBackdrop = 3;
Rgb6 DimmedAtNight(Rgb6 c);

// The 128 shared entries.
const std::array<Rgb6, 128>& SharedEntries();
// The truck's 16 entries, 240..255 of every backdrop.
const std::array<Rgb6, 16>& TruckEntries();
// BasePalette: the shared entries, a neutral ramp in 128..239 and the
// truck's entries (254 the name cursor, 255 white).
Palette6 BasePalette();

// What a sprite may be drawn with, for the nearest-colour search.
enum class InkSet {
  General,    // 37..127 without the entries whose colour the game changes
              // (blood 73/74, greyable 50, settings 34/40) and the truck's
              // tracers (45, 47): scenery,
              // buildings, aircraft, blasts, the transporter, figures
  Interface,  // 0..127 without blood and greyable: font, pointer, icons
  Tank,       // 0..36: the player's tank alone
  Truck,      // 240..255: the truck alone
};
EntrySet Entries(InkSet set);

// The shared entry nearest to an 8-bit colour within the set. Sprites keep
// their own colour names and map them here when they are encoded.
uint8_t NearestShared(uint8_t r8, uint8_t g8, uint8_t b8,
                      InkSet set = InkSet::General);
// The entry of `palette` nearest to an 8-bit colour, among `allowed`.
uint8_t NearestEntry(const Palette6& palette, const EntrySet& allowed,
                     uint8_t r8, uint8_t g8, uint8_t b8);
// Perceptual-ish distance between two 8-bit colours (weighted RGB).
int ColourDistance(int r1, int g1, int b1, int r2, int g2, int b2);

enum class PictureKind { Screen, Backdrop };
// Entries a picture of that kind may colour for itself.
EntrySet OwnEntries(PictureKind kind);
// A picture's palette: the shared entries (and the truck's on a backdrop)
// with every other entry black until the picture sets it.
Palette6 PicturePalette(PictureKind kind);

// The palette as a PCX stores it (768 bytes, 8 bits a component) and as
// TRV.DAT stores BasePalette (768 bytes, 6 bits a component).
std::array<uint8_t, 768> PaletteBytes8(const Palette6& palette);
std::array<uint8_t, 768> PaletteBytes6(const Palette6& palette);
Palette6 PaletteFrom8(const uint8_t* bytes768);

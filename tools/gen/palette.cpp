#include "palette.h"

#include <climits>
#include <cmath>

namespace {

// Ramps run dark to light. The numbered colours the game itself draws with
// sit where it draws them; the art's ramps fill the rest.
const std::array<Rgb6, 128> kShared = {{
    // 0..14: black, the player's tank (olive, desert tan, track greys)
    {0, 0, 0},
    {6, 8, 4}, {10, 13, 6}, {14, 18, 8}, {19, 23, 11}, {24, 29, 15}, {30, 35, 20},
    {22, 17, 9}, {30, 24, 13}, {38, 31, 18}, {46, 39, 25}, {53, 47, 33},
    {8, 8, 8}, {13, 13, 13}, {19, 19, 18},
    // 15 white, 16 flak on bright skies, 17 grey, 18 font shadow, 19..21 greys
    {63, 63, 63}, {14, 10, 6}, {26, 26, 25}, {2, 2, 3},
    {36, 36, 34}, {46, 46, 44}, {55, 55, 52},
    // 22..28: boxes and frames, steel blue-grey
    {9, 11, 16}, {13, 15, 21}, {17, 20, 27}, {22, 25, 33}, {28, 31, 40},
    {36, 39, 48}, {46, 49, 58},
    // 29..33: tank markings and details; 34 settings off, 35 greyed, 36 tank outline
    {40, 8, 6}, {56, 16, 10}, {60, 48, 12}, {16, 18, 14}, {10, 14, 20},
    {12, 12, 16}, {26, 26, 28}, {4, 5, 3},
    // 37 pale grey (the Scud bomb's light side, seen on dark skies), 38
    // light grey, 39 warm outline, 40 settings on, 41 soot, 42 dark metal
    // (the bomb's dark side, seen on the pale skies), 43/44 ash
    {57, 57, 54}, {44, 44, 42}, {5, 4, 3}, {63, 50, 10}, {11, 9, 8},
    {9, 10, 12}, {29, 28, 26}, {21, 20, 19},
    // 45, 47 the truck's tracers, green and hot so that no sky or ground
    // swallows them; 46 scorched red-brown
    {38, 63, 26}, {24, 8, 4}, {18, 50, 12},
    // 48, 49 sand; 50 greyable label gold; 51 sand; 52, 53 bar reds; 54 help
    // panel navy; 55 pale; 56, 57 sand
    {24, 17, 10}, {36, 27, 17}, {60, 54, 34}, {47, 38, 26}, {58, 8, 6},
    {50, 4, 4}, {9, 13, 22}, {55, 55, 50}, {55, 47, 35}, {60, 55, 45},
    // 58..62 stone, 63..65 whitewash
    {14, 14, 15}, {22, 22, 23}, {31, 31, 31}, {41, 41, 39}, {51, 50, 48},
    {42, 41, 38}, {51, 50, 47}, {59, 59, 56},
    // 66..69 blue-grey steel, 70..72 olive
    {14, 16, 20}, {23, 26, 30}, {34, 37, 41}, {47, 49, 52},
    {12, 14, 7}, {20, 22, 11}, {28, 30, 16},
    // 73, 74 blood; 75 olive; 76 leaf; 77 green bar; 78 name bar; 79 green bar
    {34, 2, 2}, {50, 3, 3}, {37, 39, 24}, {6, 12, 5}, {10, 46, 10},
    {58, 18, 10}, {14, 54, 14},
    // 80..82 leaf, 83..85 wood, 86..88 brick
    {11, 20, 7}, {17, 28, 10}, {27, 37, 14},
    {15, 10, 6}, {25, 17, 9}, {35, 26, 15},
    {25, 8, 5}, {38, 13, 8}, {50, 22, 13},
    // 89..92 teal tiles, 93..95 gold, 96, 97 glass
    {5, 16, 19}, {9, 26, 29}, {19, 39, 39}, {37, 52, 50},
    {30, 21, 5}, {45, 35, 10}, {58, 49, 23},
    {6, 7, 11}, {24, 29, 37},
    // 98..101 fire, 102 flag red, 103 sign yellow, 104 banner blue
    {32, 7, 2}, {53, 21, 5}, {62, 42, 9}, {63, 59, 35},
    {50, 7, 6}, {60, 51, 10}, {37, 47, 57},
    // 105..107 skin, 108..110 sky blue, 111..113 khaki
    {40, 26, 17}, {50, 35, 24}, {58, 45, 33},
    {20, 30, 44}, {30, 40, 52}, {44, 52, 60},
    {26, 24, 14}, {36, 33, 20}, {46, 43, 28},
    // 114..116 smoke, 117 yellow bar and the player's shell, as bright as a
    // yellow gets; 118 blue-grey, 119 shell amber
    {18, 18, 18}, {40, 39, 37}, {52, 51, 49}, {63, 62, 20}, {30, 30, 36},
    {63, 46, 8},
    // 120 rust, 121 dusk purple, 122 cyan, 123 rose, 124 bright green
    {40, 20, 8}, {24, 14, 28}, {20, 50, 60}, {60, 40, 40}, {30, 63, 20},
    // 125 rust dust, 126 dry earth, 127 stone grit: the Tank ground's
    // specks, near the ground's own brightness so that they never pass for
    // shells, told apart by their hue
    {36, 21, 9}, {46, 40, 28}, {22, 22, 21},
}};

// The enemy truck: olive drab, rust, steel, its own fire (a burning truck
// must still be found by its colours), then pale and a white light at 255.
const std::array<Rgb6, 16> kTruck = {{
    {3, 3, 2},                                                     // 240 outline
    {8, 9, 5},    {13, 14, 8},  {19, 21, 12}, {26, 28, 16}, {35, 37, 22},  // olive
    {16, 10, 6},  {26, 16, 8},  {38, 26, 14},                      // rust, mud
    {15, 15, 16}, {32, 32, 33},                                    // tyres, steel
    {42, 9, 4},   {60, 28, 6},  {63, 50, 14},                      // fire
    {56, 56, 52}, {63, 63, 63},
}};
}  // namespace

const std::array<Rgb6, 128>& SharedEntries() { return kShared; }

Rgb6 DimmedAtNight(Rgb6 c) {
  auto dim = [](uint8_t v) { return static_cast<uint8_t>(std::lround(v / 3.0 * 2)); };
  return {dim(c.r), dim(c.g), dim(c.b)};
}
const std::array<Rgb6, 16>& TruckEntries() { return kTruck; }

Palette6 BasePalette() {
  Palette6 p = PicturePalette(PictureKind::Backdrop);
  // A warm grey ramp, so that nothing drawn by mistake in these entries is
  // ever invisible on the screens that fade with this palette.
  for (int i = 128; i < 240; ++i) {
    int v = 4 + (i - 128) * 56 / 111;
    p[i] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v * 15 / 16)};
  }
  return p;
}

EntrySet Entries(InkSet set) {
  EntrySet s;
  switch (set) {
    case InkSet::General:
      for (int i = 37; i <= pal::kSharedLast; ++i) s.set(i);
      for (int i : {pal::kBloodDark, pal::kBlood, pal::kGreyable, pal::kSettingOff,
                    pal::kSettingOn})
        s.reset(i);
      // The truck's tracers stay theirs: a green dot is always a shell.
      for (int i : {pal::kTruckShellHead, pal::kTruckShellTail}) s.reset(i);
      break;
    case InkSet::Interface:
      for (int i = 0; i <= pal::kSharedLast; ++i) s.set(i);
      for (int i : {pal::kBloodDark, pal::kBlood, pal::kGreyable}) s.reset(i);
      break;
    case InkSet::Tank:
      for (int i = pal::kTankFirst; i <= pal::kTankLast; ++i) s.set(i);
      break;
    case InkSet::Truck:
      for (int i = pal::kTruckFirst; i <= pal::kTruckLast; ++i) s.set(i);
      break;
  }
  return s;
}

int ColourDistance(int r1, int g1, int b1, int r2, int g2, int b2) {
  // Red-weighted mean: cheap and close enough to the eye for 64 levels.
  int rm = (r1 + r2) / 2;
  int dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
  return (((512 + rm) * dr * dr) >> 8) + 4 * dg * dg + (((767 - rm) * db * db) >> 8);
}

uint8_t NearestEntry(const Palette6& palette, const EntrySet& allowed,
                     uint8_t r8, uint8_t g8, uint8_t b8) {
  int best = -1;
  int bestDist = INT_MAX;
  for (int i = 0; i < 256; ++i) {
    if (!allowed.test(i)) continue;
    const Rgb6& c = palette[i];
    int d = ColourDistance(r8, g8, b8, To8(c.r), To8(c.g), To8(c.b));
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best < 0 ? 0 : best);
}

uint8_t NearestShared(uint8_t r8, uint8_t g8, uint8_t b8, InkSet set) {
  static const Palette6 base = BasePalette();
  return NearestEntry(base, Entries(set), r8, g8, b8);
}

EntrySet OwnEntries(PictureKind kind) {
  EntrySet s;
  int last = kind == PictureKind::Backdrop ? pal::kTruckFirst - 1 : 255;
  for (int i = pal::kSharedLast + 1; i <= last; ++i) s.set(i);
  return s;
}

Palette6 PicturePalette(PictureKind kind) {
  Palette6 p{};
  for (int i = 0; i < 128; ++i) p[i] = kShared[i];
  if (kind == PictureKind::Backdrop)
    for (int i = 0; i < 16; ++i) p[pal::kTruckFirst + i] = kTruck[i];
  return p;
}

std::array<uint8_t, 768> PaletteBytes8(const Palette6& palette) {
  std::array<uint8_t, 768> out{};
  for (int i = 0; i < 256; ++i) {
    out[i * 3] = To8(palette[i].r);
    out[i * 3 + 1] = To8(palette[i].g);
    out[i * 3 + 2] = To8(palette[i].b);
  }
  return out;
}

std::array<uint8_t, 768> PaletteBytes6(const Palette6& palette) {
  std::array<uint8_t, 768> out{};
  for (int i = 0; i < 256; ++i) {
    out[i * 3] = palette[i].r;
    out[i * 3 + 1] = palette[i].g;
    out[i * 3 + 2] = palette[i].b;
  }
  return out;
}

Palette6 PaletteFrom8(const uint8_t* bytes768) {
  Palette6 p{};
  for (int i = 0; i < 256; ++i)
    p[i] = {To6(bytes768[i * 3]), To6(bytes768[i * 3 + 1]), To6(bytes768[i * 3 + 2])};
  return p;
}

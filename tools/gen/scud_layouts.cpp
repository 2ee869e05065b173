// The towns the player defends, one for each Scud mission. Each is a row of
// buildings (bank 1 kinds 1..24) standing on the ground line, with scenery
// (bank 2) behind and in front of them. Heights follow from the sizes of
// the sprites themselves, so everything keeps its feet on the ground.
#include "scud_layouts.h"

#include <vector>

#include "data/sprite_tables.h"
#include "missions/scud/scud_data.h"
#include "sprite.h"
#include "sprites_banks.h"

namespace {

constexpr int kGround = 45;  // bottom row of every building, from row 152
constexpr int kFirstX = 40;  // the Patriot battery holds the corner left of this
constexpr int kLastX = 318;

struct Piece {
  int kind;  // 1..24 building
  int gap;   // pixels left free before it
};

struct Scenery {
  int kind;  // 101..159
  int x;
  int foot;  // screen row the piece stands on
};

struct Town {
  std::vector<Scenery> back;     // behind the buildings
  std::vector<Piece> buildings;  // left to right, each after a gap
  std::vector<Scenery> front;    // before them, on the near ground
};

// Kinds of bank 1: 1 anti-aircraft gun, 2 flat-roofed house, 3 domed house,
// 4 mosque, 5 water tower, 6 oil tank, 7 two-storey house, 8 shops,
// 10 apartment block, 11 hangar, 12 watchtower, 13 small headquarters,
// 14 hut, 16 warehouse, 18 villa, 20 refinery, 21 fuel depot, 22 tower
// block, 23 market, 24 aircraft shelter.
// Scenery 100 + n of bank 2: 105..110 palms, 120 barbed wire, 127
// telegraph pole, 128 street lamp, 129 flag, 130 radio mast, 132 burnt-out
// car, 137 bedouin tent, 141 sandbag wall, 142 oil drums, 143 crates,
// 144 well, 145 oil pump, 146 satellite dish, 147 camel, 150 concrete
// barriers, 152 pipes, 153 trough, 154 fuel drums.
const Town kTowns[scud::kLayoutCount] = {
    // 3 Dharan: the refinery, its tanks and the company town.
    {{{130, 150, 190}, {105, 262, 192}},
     {{20, 0}, {6, 3}, {21, 3}, {20, 4}, {6, 3}, {2, 6}, {3, 3}, {10, 4}},
     {{152, 64, 199}, {154, 204, 199}}},
    // 6 Tel Aviv: white towers along the shore.
    {{{105, 118, 192}, {110, 232, 192}},
     {{22, 0}, {10, 3}, {22, 2}, {8, 4}, {10, 3}, {22, 2}, {7, 4}, {22, 3}, {2, 3}},
     {{128, 92, 198}, {128, 212, 198}}},
    // 9 Riyadh: the capital, mosque, water tower and villas.
    {{{106, 95, 191}, {129, 182, 190}, {105, 282, 192}},
     {{10, 0}, {4, 4}, {22, 3}, {5, 4}, {18, 3}, {22, 3}, {8, 3}, {10, 4}},
     {{128, 152, 198}}},
    // 12 A camp in the open desert: hangars, shelters, huts, a watchtower.
    {{{130, 72, 190}, {146, 232, 190}},
     {{12, 0}, {11, 4}, {14, 6}, {24, 6}, {1, 5}, {16, 6}, {14, 4}, {12, 6}},
     {{141, 112, 199}, {150, 202, 199}, {120, 262, 199}}},
    // 14 Al Mish`ab: a small port on the coast.
    {{{106, 100, 191}, {108, 242, 191}},
     {{16, 0}, {2, 6}, {3, 4}, {4, 6}, {2, 5}, {14, 6}, {3, 4}, {6, 6}},
     {{143, 72, 199}, {142, 182, 199}}},
    // 17 Haifa: the refinery by the port, houses up the slope.
    {{{105, 170, 191}, {130, 272, 190}},
     {{20, 0}, {6, 3}, {7, 5}, {10, 3}, {3, 3}, {22, 4}, {7, 3}, {2, 3}},
     {{152, 82, 199}, {128, 232, 198}}},
    // 19 Al Kharj: a farming town of low houses and a market.
    {{{105, 70, 192}, {109, 132, 191}, {110, 202, 192}, {106, 272, 191}},
     {{2, 0}, {3, 6}, {23, 6}, {14, 6}, {4, 6}, {2, 6}, {18, 6}, {3, 6}},
     {{144, 122, 199}, {147, 232, 199}, {153, 256, 199}}},
    // 22 Tabuk: the air base and its town.
    {{{130, 102, 189}, {129, 172, 190}},
     {{24, 0}, {11, 6}, {2, 8}, {3, 4}, {5, 6}, {7, 4}, {2, 4}},
     {{150, 132, 199}, {127, 242, 197}}},
    // 24 Ras al Khafjii: the border refinery town.
    {{{145, 160, 190}, {106, 252, 191}},
     {{21, 0}, {20, 4}, {6, 3}, {2, 6}, {3, 3}, {23, 5}, {7, 4}, {2, 3}},
     {{154, 92, 199}, {132, 222, 199}}},
    // 27 King Khalid Military City.
    {{{130, 112, 190}, {129, 202, 190}},
     {{16, 0}, {10, 4}, {10, 3}, {11, 5}, {12, 4}, {13, 4}, {7, 5}, {18, 4}},
     {{141, 82, 199}, {120, 182, 199}, {150, 262, 199}}},
    // 30 Tel Aviv again, the harbour side.
    {{{110, 142, 192}, {105, 252, 192}},
     {{16, 0}, {22, 3}, {10, 3}, {7, 3}, {22, 3}, {8, 4}, {10, 3}, {22, 3}},
     {{128, 102, 198}, {143, 62, 199}}},
    // 32 Ash Sharmah: a village on the Red Sea.
    {{{106, 62, 191}, {108, 152, 191}, {105, 252, 192}},
     {{14, 0}, {2, 8}, {3, 6}, {14, 8}, {4, 8}, {2, 8}, {3, 6}, {14, 8}},
     {{137, 202, 199}, {147, 112, 199}}},
    // 35 Al Jawf: the oasis town.
    {{{105, 55, 192}, {110, 132, 192}, {109, 212, 191}, {105, 287, 192}},
     {{3, 0}, {2, 5}, {4, 6}, {23, 5}, {3, 5}, {7, 5}, {2, 5}, {5, 6}},
     {{144, 152, 199}, {147, 262, 199}}},
    // 39 Kuwait City: the towers along the bay.
    {{{105, 122, 192}, {130, 232, 189}},
     {{22, 0}, {10, 3}, {22, 2}, {5, 4}, {10, 3}, {22, 2}, {8, 4}, {22, 3}, {10, 2}},
     {{128, 82, 198}, {128, 202, 198}, {132, 272, 199}}},
};

// The Patriot battery in the corner every missile leaves from: the radar
// behind, the launcher raised on its sandbags, its canisters where the
// Patriots start.
const Scenery kBatteryBack = {146, 2, 174};
const Scenery kBatteryLauncher = {100 + kPatriotLauncherScenery, 8, 171};
const Scenery kBatteryFront = {141, 13, 175};

void Put(Bytes& out, int entry, int kind, int x, int y) {
  uint8_t* p = out.data() + scud::kGroundObjectBytes * entry;
  p[0] = static_cast<uint8_t>(kind);
  p[1] = 100;
  p[2] = static_cast<uint8_t>(x & 0xFF);
  p[3] = static_cast<uint8_t>((x >> 8) & 0xFF);
  p[4] = static_cast<uint8_t>(y < 0 ? 0 : y);
}

}  // namespace

Bytes ScudLayoutBytes(int k) {
  const Town& town = kTowns[k];
  Bytes out(scud::kLayoutBytes, 0);
  int entry = 0;
  auto scenery = [&](const Scenery& s) {
    const ArtSize size = ScenerySize(s.kind - 100);
    const int y = s.foot - scud::kStripTop - size.height + 1;
    if (entry < scud::kSettlements && s.x + size.width <= 320 && y >= 0) Put(out, entry++, s.kind, s.x, y);
  };
  scenery(kBatteryBack);
  for (const Scenery& s : town.back) scenery(s);
  int x = kFirstX;
  int buildings = 0;
  for (const Piece& b : town.buildings) {
    const ArtSize size = BuildingSize(b.kind);
    if (entry >= scud::kSettlements || x + b.gap + size.width > kLastX) break;
    x += b.gap;
    Put(out, entry++, b.kind, x, kGround - size.height);
    x += size.width;
    ++buildings;
  }
  scenery(kBatteryLauncher);
  scenery(kBatteryFront);
  for (const Scenery& s : town.front) scenery(s);
  if (buildings == 0) GenFail("Scud layout " + std::to_string(k) + " has no building");
  return out;
}

void WriteScudLayouts(Bytes& file, size_t at) {
  for (int k = 0; k < scud::kLayoutCount; ++k) {
    const Bytes layout = ScudLayoutBytes(k);
    std::copy(layout.begin(), layout.end(), file.begin() + at + scud::kLayoutBytes * k);
  }
}

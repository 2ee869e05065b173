// The towns the player defends, one for each Scud mission. Each is a row of
// buildings (bank 1 kinds 1..24) standing on the ground line, with scenery
// (bank 2) behind and between them. Positions follow from the sizes of the
// sprites themselves, so the towns stay on their ground whatever the art.
#include "scud_layouts.h"

#include <vector>

#include "graphics/sprite_tables.h"
#include "sprite.h"
#include "sprites_banks.h"

namespace {

constexpr int kGround = 45;  // bottom row of every building, from row 152
constexpr int kFirstX = 40;  // the Patriot battery holds the corner left of this
constexpr int kLastX = 318;

struct Piece {
  int kind;  // 1..24 building, 101..159 scenery
  int gap;   // pixels left free before it (buildings), or its x (scenery)
};

struct Town {
  std::vector<Piece> scenery;    // behind, at fixed x
  std::vector<Piece> buildings;  // left to right, each after a gap
};

// Kinds of bank 1: 2 flat-roofed house, 3 domed house, 4 mosque, 5 water
// tower, 6 oil tank, 7 two-storey house, 8 shops, 10 apartment block,
// 11 hangar, 12 watchtower, 13 small headquarters, 14 hut, 16 warehouse,
// 18 villa, 20 refinery, 21 fuel depot, 22 tower block, 23 market,
// 24 aircraft shelter.
const Town kTowns[14] = {
    // 3 Dharan: the refinery, its tanks and the company town.
    {{}, {{20, 0}, {6, 3}, {21, 3}, {20, 4}, {6, 3}, {2, 6}, {3, 3}, {10, 4}}},
    // 6 Tel Aviv: white towers along the shore.
    {{}, {{22, 0}, {10, 3}, {22, 2}, {8, 4}, {10, 3}, {22, 2}, {7, 4}, {22, 3}, {2, 3}}},
    // 9 Riyadh: the capital, mosque, water tower and villas.
    {{}, {{10, 0}, {4, 4}, {22, 3}, {5, 4}, {18, 3}, {22, 3}, {8, 3}, {10, 4}}},
    // 12 A camp in the open desert: hangars, shelters, huts, a watchtower.
    {{}, {{12, 0}, {11, 4}, {14, 6}, {24, 6}, {1, 5}, {16, 6}, {14, 4}, {12, 6}}},
    // 14 Al Mish`ab: a small port on the coast.
    {{}, {{16, 0}, {2, 6}, {3, 4}, {4, 6}, {2, 5}, {14, 6}, {3, 4}, {6, 6}}},
    // 17 Haifa: the refinery by the port, houses up the slope.
    {{}, {{20, 0}, {6, 3}, {7, 5}, {10, 3}, {3, 3}, {22, 4}, {7, 3}, {2, 3}}},
    // 19 Al Kharj: a farming town of low houses and a market.
    {{}, {{2, 0}, {3, 6}, {23, 6}, {14, 6}, {4, 6}, {2, 6}, {18, 6}, {3, 6}}},
    // 22 Tabuk: the air base and its town.
    {{}, {{24, 0}, {11, 6}, {2, 8}, {3, 4}, {5, 6}, {7, 4}, {2, 4}}},
    // 24 Ras al Khafjii: the border refinery town.
    {{}, {{21, 0}, {20, 4}, {6, 3}, {2, 6}, {3, 3}, {23, 5}, {7, 4}, {2, 3}}},
    // 27 King Khalid Military City.
    {{}, {{16, 0}, {10, 4}, {10, 3}, {11, 5}, {12, 4}, {13, 4}, {7, 5}, {18, 4}}},
    // 30 Tel Aviv again, the harbour side.
    {{}, {{16, 0}, {22, 3}, {10, 3}, {7, 3}, {22, 3}, {8, 4}, {10, 3}, {22, 3}}},
    // 32 Ash Sharmah: a village on the Red Sea.
    {{}, {{14, 0}, {2, 8}, {3, 6}, {14, 8}, {4, 8}, {2, 8}, {3, 6}, {14, 8}}},
    // 35 Al Jawf: the oasis town.
    {{}, {{3, 0}, {2, 5}, {4, 6}, {23, 5}, {3, 5}, {7, 5}, {2, 5}, {5, 6}}},
    // 39 Kuwait City: the towers along the bay.
    {{}, {{22, 0}, {10, 3}, {22, 2}, {5, 4}, {10, 3}, {22, 2}, {8, 4}, {22, 3}, {10, 2}}},
};

void Put(Bytes& out, int entry, int kind, int x, int y) {
  uint8_t* p = out.data() + 5 * entry;
  p[0] = static_cast<uint8_t>(kind);
  p[1] = 100;
  p[2] = static_cast<uint8_t>(x & 0xFF);
  p[3] = static_cast<uint8_t>((x >> 8) & 0xFF);
  p[4] = static_cast<uint8_t>(y < 0 ? 0 : y);
}

}  // namespace

Bytes ScudLayoutBytes(int k) {
  const Town& town = kTowns[k];
  Bytes out(250, 0);
  int entry = 0;
  for (const Piece& s : town.scenery) {
    const ArtSize size = ScenerySize(s.kind - 100);
    if (entry < 50 && s.gap + size.width <= 320)
      Put(out, entry++, s.kind, s.gap, kGround + 2 - size.height);
  }
  int x = kFirstX;
  int buildings = 0;
  for (const Piece& b : town.buildings) {
    const ArtSize size = BuildingSize(b.kind);
    if (entry >= 50 || x + b.gap + size.width > kLastX) break;
    x += b.gap;
    Put(out, entry++, b.kind, x, kGround - size.height);
    x += size.width;
    ++buildings;
  }
  if (buildings == 0) GenFail("Scud layout " + std::to_string(k) + " has no building");
  return out;
}

void WriteScudLayouts(Bytes& file, size_t at) {
  for (int k = 0; k < 14; ++k) {
    const Bytes layout = ScudLayoutBytes(k);
    std::copy(layout.begin(), layout.end(), file.begin() + at + 250 * k);
  }
}

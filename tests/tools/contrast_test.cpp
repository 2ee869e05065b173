// Every moving thing against what it moves over, measured on the backdrops
// as the build wrote them and as each mission shows them: contrast as for
// text on screens (relative luminance, 3:1 and up reads), the paths from
// the missions' own flight routines and limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/data_index.h"
#include "data/missions.h"
#include "missions/scud/scud_data.h"
#include "missions/tank/tank.h"
#include "missions/tank/tank_data.h"
#include "missions/tomahawk/tomahawk.h"
#include "missions/tomahawk/tomahawk_data.h"
#include "palette.h"
#include "pcx.h"
#include "sprite.h"

namespace {

constexpr double kReads = 3.0;  // contrast a moving dot needs to be seen

Bytes ReadDataFile(const std::string& name) {
  std::ifstream in(std::string(TORVANE_GAME_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Backdrop n as the missions show it: the night one with the loader's
// dimming of the shared entries.
const Picture& Shown(int n) {
  static std::vector<Picture> cache;
  if (cache.empty()) {
    const Bytes file = ReadDataFile("TRVB.DAT");
    for (int k = 1; k <= 12; ++k) {
      const DataIndexRow& r = DataIndex[14 + k];
      std::string error;
      auto pic = DecodePcx(file.data() + r.offset, r.length, &error);
      EXPECT_TRUE(pic.has_value()) << "backdrop " << k << ": " << error;
      Picture p = pic.value_or(Picture{});
      if (k == kNightBackdrop)
        for (int i = 0; i <= pal::kSharedLast; ++i)
          if (i != pal::kWhite) p.palette[i] = DimmedAtNight(p.palette[i]);
      cache.push_back(p);
    }
  }
  return cache[n - 1];
}

double Luminance(Rgb6 c) {
  auto lin = [](uint8_t v6) {
    const double v = To8(v6) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(Rgb6 a, Rgb6 b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

std::set<int> BackdropsOf(uint8_t kind) {
  std::set<int> s;
  for (int m = 1; m <= kMissionCount; ++m)
    if (MissionTable[m].missionType == kind) s.insert(MissionTable[m].params[7]);
  return s;
}

using Path = std::set<std::pair<int, int>>;  // (x, y) of one pixel

// A Tank shell's head along every flight the mission can launch, stepped
// by the mission's own routine, where it is drawn (above the strip).
Path ShellPath(bool player) {
  Path path;
  auto fly = [&](tank::ShellRecord s, bool leftwards) {
    for (int step = 0; step < 200; ++step) {
      tank::ShellFlightStep(s, leftwards);
      if (s.y >= 190 || (leftwards ? s.x <= 0 : s.x >= 319)) break;
      if (s.y < tank::kStripTop) path.insert({s.x, s.y});
    }
  };
  if (player) {
    // The mouse keeps the tank in x 2..120; it reaches every column there.
    for (int tankX = 2; tankX <= 120; ++tankX)
      fly({1, 8, 6, int16_t(tankX + tank::kTankMuzzleX), 176, 0}, false);
  } else {
    // The truck patrols on even columns from 178 to 262, shells from every slot.
    for (int truckX = 178; truckX <= 262; truckX += 2)
      for (int slot = 1; slot <= tank::kShellSlots; ++slot)
        for (int16_t speed = 5; speed <= 10; ++speed)
          for (int16_t lift = 3; lift <= 8; ++lift)
            fly({1, speed, lift, int16_t(truckX + 10 + 2 * slot), 180, 0}, true);
  }
  return path;
}

Path Rect(int x1, int y1, int x2, int y2) {
  Path p;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
  return p;
}

// Share of the path on which a dot of `entry` reads.
double ShareReadable(const Picture& b, uint8_t entry, const Path& path) {
  int good = 0;
  for (auto [x, y] : path) good += Contrast(b.palette[entry], b.palette[b.at(x, y)]) >= kReads;
  return path.empty() ? 0 : double(good) / path.size();
}

// An object of several pixels reads where at least one of them does.
struct Dot {
  int dx, dy;
  uint8_t entry;
};
double ShareReadable(const Picture& b, const std::vector<Dot>& shape, const Path& path) {
  int good = 0, total = 0;
  for (auto [x, y] : path) {
    bool reads = false, inside = true;
    for (const Dot& d : shape) {
      const int px = x + d.dx, py = y + d.dy;
      if (px < 0 || px > 319 || py < 0 || py > 199) {
        inside = false;
        break;
      }
      reads = reads || Contrast(b.palette[d.entry], b.palette[b.at(px, py)]) >= kReads;
    }
    if (!inside) continue;
    ++total;
    good += reads;
  }
  return total == 0 ? 0 : double(good) / total;
}

std::vector<Dot> SpriteDots(const Bytes& file, uint32_t at) {
  const ParsedSprite s = ParseSprite(file.data() + at, file.size() - at);
  EXPECT_TRUE(s.ok) << s.error;
  std::vector<Dot> dots;
  for (const SpriteRun& r : s.runs)
    for (size_t i = 0; i < r.pixels.size(); ++i) dots.push_back({r.dx + int(i), r.dy, r.pixels[i]});
  return dots;
}

// Steps the sampled path so that the sprite tests stay quick.
Path Sparse(const Path& p, int every) {
  Path out;
  for (auto [x, y] : p)
    if (x % every == 0 && y % every == 0) out.insert({x, y});
  return out;
}

}  // namespace

// Entries drawn by the missions, as these tests name them.
constexpr uint8_t kPlayerShellHead = 117, kTruckShellHead = 45;
constexpr uint8_t kSpeckLight = 125, kSpeckDark = 127;

TEST(Contrast, TankShellHeadsReadOverEveryPixelTheirFlightsCanCross) {
  struct Case {
    const char* what;
    bool player;
    uint8_t head;
  } cases[] = {{"player's shell", true, kPlayerShellHead}, {"truck's shell", false, kTruckShellHead}};
  for (const Case& c : cases) {
    const Path path = ShellPath(c.player);
    ASSERT_GT(path.size(), 500u) << c.what;
    for (int n : BackdropsOf(TankKind)) {
      const double share = ShareReadable(Shown(n), c.head, path);
      EXPECT_GE(share, 0.8) << c.what << " on backdrop " << n << ": reads over " << share * 100
                            << " % of " << path.size() << " pixels";
    }
  }
}

TEST(Contrast, EveryOtherMovingThingReadsWhereItFlies) {
  const Bytes trv1 = ReadDataFile("TRV1.DAT"), trv2 = ReadDataFile("TRV2.DAT");
  ASSERT_EQ(trv1.size(), scud::kTrv1DatBytes);
  ASSERT_EQ(trv2.size(), tomahawk::kTrv2DatBytes);
  struct Case {
    std::string what;
    uint8_t kind;
    std::vector<Dot> shape;
    Path where;
  };
  std::vector<Case> cases = {
      // Its four columns of two pixels, from under the chopper (row 110)
      // to the ground it lands on.
      {"Tank chopper's missile", TankKind,
       {{0, 0, 46}, {1, 0, 52}, {2, 0, 38}, {3, 0, 55}, {0, 1, 46}, {1, 1, 52}, {2, 1, 38}, {3, 1, 55}},
       Rect(0, 110, 316, 180)},
      // Rising and falling from the muzzle (x 44..162, row 176) to its landing.
      {"Tank player's missile", TankKind, {{1, 0, 15}, {0, 1, 53}}, Rect(44, 140, 240, 166)},
      {"Scud chopper's bomb", ScudKind, {{0, 0, 42}, {1, 0, 37}, {2, 0, 32}, {3, 0, 53}},
       Rect(0, 32, 316, 170)},
  };
  // The sights that follow the mouse: the Scud crosshair, the Combat
  // mission's gun sight over its battlefields.
  cases.push_back({"Scud crosshair", ScudKind,
                   {{0, -1, 15}, {1, -1, 15}, {-1, 0, 15}, {0, 0, 15}, {1, 0, 15}, {2, 0, 15},
                    {0, 1, 15}, {1, 1, 15}},
                   Sparse(Rect(32, 14, 310, 144), 2)});
  cases.push_back({"Combat gun sight", CombatKind,
                   {{3, 0, 15}, {0, 2, 15}, {1, 2, 15}, {5, 2, 15}, {6, 2, 15}, {3, 4, 15}},
                   Sparse(Rect(0, 0, 313, 112), 2)});
  for (int a = 1; a <= 4; ++a)
    cases.push_back({"Patriot heading " + std::to_string(a), ScudKind,
                     SpriteDots(trv1, scud::kPatriotImagesAt + scud::PatriotImageOffsets[a]),
                     Sparse(Rect(scud::kLauncherX, 14, 312, scud::kLauncherY), 2)});
  for (uint16_t at : {tomahawk::kImageLevelA, tomahawk::kImageLevelB, tomahawk::kImageClimbing,
                      tomahawk::kImageDiving})
    cases.push_back({"Tomahawk image at " + std::to_string(at), TomahawkKind, SpriteDots(trv2, at),
                     Sparse(Rect(0, 3, 309, 180), 2)});
  for (const Case& c : cases) {
    ASSERT_FALSE(c.shape.empty()) << c.what;
    for (int n : BackdropsOf(c.kind)) {
      const double share = ShareReadable(Shown(n), c.shape, c.where);
      EXPECT_GE(share, 0.8) << c.what << " on backdrop " << n << ": reads over " << share * 100 << " %";
    }
  }
}

// Flak is a single pixel of 15 or 16: it must read over the sky, and
// nothing in the sky may look like it.
TEST(Contrast, FlakReadsOverEverySkyAndNothingThereLooksLikeIt) {
  const Path sky = Rect(0, 10, 319, 151);
  for (int n : BackdropsOf(TomahawkKind)) {
    SCOPED_TRACE("backdrop " + std::to_string(n));
    const Picture& b = Shown(n);
    const uint8_t flak = tomahawk::FlakColourFor(uint8_t(n));
    EXPECT_GE(ShareReadable(b, flak, sky), 0.9);
    int lookAlikes = 0;
    for (int y = 11; y <= 150; ++y)
      for (int x = 1; x <= 318; ++x) {
        const uint8_t v = b.at(x, y);
        EXPECT_NE(v, flak) << "the sky uses the flak's entry at " << x << "," << y;
        // A lone dot that stands out from all round it, in the flak's
        // brightness: a star the player would take for a shell.
        const Rgb6 c = b.palette[v];
        bool lone = true;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
          lone = lone && Contrast(c, b.palette[b.at(x + dx, y + dy)]) >= 1.3;
        if (lone && Contrast(c, b.palette[flak]) < 2.5) {
          ++lookAlikes;
          ADD_FAILURE() << "a dot like flak at " << x << "," << y;
        }
      }
    EXPECT_EQ(lookAlikes, 0);
  }
}

TEST(Contrast, GroundSpecksKeepToTheGroundAndAreUnlikeTheShells) {
  for (int n : BackdropsOf(TankKind)) {
    SCOPED_TRACE("backdrop " + std::to_string(n));
    const Picture& b = Shown(n);
    // The six specks run along rows 169, 173 .. 189.
    double sum = 0;
    int count = 0;
    for (int y = tank::kStripTop + 1; y <= tank::kStripTop + 21; y += 4)
      for (int x = 0; x < 320; ++x, ++count) sum += Luminance(b.palette[b.at(x, y)]);
    const double ground = sum / count;
    for (uint8_t speck : {kSpeckLight, kSpeckDark}) {
      const double l = Luminance(b.palette[speck]);
      EXPECT_LE((std::max(l, ground) + 0.05) / (std::min(l, ground) + 0.05), 1.5) << int(speck);
      for (uint8_t head : {kPlayerShellHead, kTruckShellHead})
        EXPECT_GE(Contrast(b.palette[speck], b.palette[head]), 3.0) << int(speck) << " and " << int(head);
    }
  }
}

// TRV3.DAT as the build wrote it: every sprite whole in the slot the
// mission's table gives it, in the colours the mission's hit tests read,
// standing on the ground where the mission draws it, and each damage stage
// and animation phase a picture of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "dataset.h"
#include "graphics/images.h"
#include "data/missions.h"
#include "missions/tank/tank_data.h"
#include "palette.h"
#include "pcx.h"
#include "sprite.h"

using namespace tank;

namespace {

Bytes ReadGameFile(const char* name) {
  std::ifstream in(std::string(TORVANE_GAME_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

const Bytes& Trv3() {
  static const Bytes file = ReadGameFile("TRV3.DAT");
  return file;
}

struct Slot {
  std::string name;
  size_t block, at, limit;
};

// The slot of sprite `at` in a block of offsets: up to the next offset.
size_t LimitOf(const uint16_t (&offsets)[2][kStages + 1], size_t bytes, size_t at) {
  size_t limit = bytes;
  for (int s = 1; s <= kStages; ++s)
    for (int p : {0, 1})
      if (offsets[p][s] > at && offsets[p][s] < limit) limit = offsets[p][s];
  return limit;
}

Slot TankSlot(int stage, int phase) {
  const size_t at = TankImageOffsets[phase][stage];
  return {"tank stage " + std::to_string(stage) + " phase " + std::to_string(phase),
          kTankSpritesAt, at, LimitOf(TankImageOffsets, kTankSpritesRead, at)};
}

Slot TruckSlot(int stage, int phase) {
  const size_t at = TruckImageOffsets[phase][stage];
  return {"truck stage " + std::to_string(stage) + " phase " + std::to_string(phase),
          kTruckSpritesAt, at, LimitOf(TruckImageOffsets, kTruckSpritesRead, at)};
}

const Slot kSmall{"small blast", kBlastSpritesAt, kSmallBlast, kLargeBlast};
const Slot kLarge{"large blast", kBlastSpritesAt, kLargeBlast, kBlastSpritesRead};
const Slot kChopper[2] = {
    {"chopper flying 0", kChopperSpritesAt, kChopperFlying[0], kChopperTurning[1]},
    {"chopper flying 1", kChopperSpritesAt, kChopperFlying[1], kChopperFlying[0]}};
const Slot kTurning[2] = {
    {"chopper turning 0", kChopperSpritesAt, kChopperTurning[0], kChopperSpritesRead},
    {"chopper turning 1", kChopperSpritesAt, kChopperTurning[1], kChopperTurning[0]}};
const Slot kDriving{"transporter", kTransporterSpritesAt, kTransporterDriving,
                    kTransporterWreck[1]};
const Slot kWreck[2] = {
    {"transporter wreck 0", kTransporterSpritesAt, kTransporterWreck[0], kTransporterSpritesRead},
    {"transporter wreck 1", kTransporterSpritesAt, kTransporterWreck[1], kTransporterWreck[0]}};

std::vector<Slot> AllSlots() {
  std::vector<Slot> all;
  for (int s = 1; s <= kStages; ++s)
    for (int p : {0, 1}) {
      all.push_back(TankSlot(s, p));
      all.push_back(TruckSlot(s, p));
    }
  for (const Slot& s : {kSmall, kLarge, kChopper[0], kChopper[1], kTurning[0], kTurning[1],
                        kDriving, kWreck[0], kWreck[1]})
    all.push_back(s);
  return all;
}

ParsedSprite Parse(const Slot& s) {
  return ParseSprite(Trv3().data() + s.block + s.at, s.limit - s.at);
}

// The pixels a sprite sets when drawn at (x, y), as the game draws it.
std::vector<uint8_t> Drawn(const Slot& s, int x, int y, bool mirrored = false) {
  const ParsedSprite p = Parse(s);
  std::vector<uint8_t> marks(64000, 0);
  for (const SpriteRun& r : p.runs)
    for (size_t k = 0; k < r.pixels.size(); ++k) {
      const int col = mirrored ? x + p.width - r.dx - int(k) : x + r.dx + int(k);
      const int row = y + r.dy;
      if (col >= 0 && col < 320 && row >= 0 && row < 200) marks[row * 320 + col] = 1;
    }
  return marks;
}

int Differing(const ParsedSprite& a, const ParsedSprite& b) {
  std::vector<int> fa(64000, -1), fb(64000, -1);
  for (auto [s, f] : {std::pair{&a, &fa}, std::pair{&b, &fb}})
    for (const SpriteRun& r : s->runs)
      for (size_t k = 0; k < r.pixels.size(); ++k)
        (*f)[(40 + r.dy) * 320 + 40 + r.dx + k] = r.pixels[k];
  int n = 0;
  for (int i = 0; i < 64000; ++i) n += fa[i] != fb[i];
  return n;
}

}  // namespace

TEST(Trv3Data, EverySpriteFillsTheSlotTheMissionsTableGivesIt) {
  ASSERT_EQ(Trv3().size(), kTrv3DatBytes);
  for (const Slot& s : AllSlots()) {
    SCOPED_TRACE(s.name);
    const ParsedSprite p = Parse(s);
    ASSERT_TRUE(p.ok) << p.error;
    // The end mark sits where the next sprite (or the block) begins, so the
    // mission can never read a neighbour's bytes as its own.
    EXPECT_EQ(p.length, s.limit - s.at);
    EXPECT_GE(p.min_x, 0);
    EXPECT_GE(p.min_y, 0);
  }
}

TEST(Trv3Data, VehiclesKeepToTheColoursTheHitTestsRead) {
  const EntrySet tank = Entries(InkSet::Tank), truck = Entries(InkSet::Truck),
                 general = Entries(InkSet::General);
  for (const Slot& s : AllSlots()) {
    SCOPED_TRACE(s.name);
    const EntrySet& allowed =
        s.block == kTankSpritesAt ? tank : s.block == kTruckSpritesAt ? truck : general;
    for (const SpriteRun& r : Parse(s).runs)
      for (uint8_t c : r.pixels) ASSERT_TRUE(allowed.test(c)) << "colour " << int(c);
  }
}

TEST(Trv3Data, VehiclesStandOnTheGroundLineInsideTheStrip) {
  struct Case {
    Slot slot;
    int y, maxWidth, maxHeight;
  };
  std::vector<Case> cases;
  for (int s = 1; s <= kStages; ++s)
    for (int p : {0, 1}) {
      cases.push_back({TankSlot(s, p), kTankY, kTankMaxWidth, kTankMaxHeight});
      cases.push_back({TruckSlot(s, p), kTruckY, kTruckMaxWidth, kTruckMaxHeight});
    }
  for (const Slot& s : {kDriving, kWreck[0], kWreck[1]})
    cases.push_back({s, kTransporterY, kTransporterMaxWidth, kTransporterMaxHeight});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot.name);
    const ParsedSprite p = Parse(c.slot);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(c.y + p.max_y, kGroundLine) << "lowest row";
    EXPECT_LT(p.max_x, c.maxWidth);
    EXPECT_LT(p.max_y, c.maxHeight);
    // Only the strip is rebuilt each frame: a pixel above it would stay on
    // the mission's back buffer as a trail.
    EXPECT_GE(c.y + p.min_y, kStripTop);
    // A shell striking a vehicle gets its blast drawn 4 rows higher,
    // straight onto the screen: it must still land inside the strip.
    if (c.slot.block != kTransporterSpritesAt) {
      EXPECT_GE(c.y + p.min_y, kVehicleTopRow);
    }
  }
}

TEST(Trv3Data, ChopperAndBlastsStayInsideWhatTheMissionRedraws) {
  // The chopper's box spans ChopperX - 5 .. ChopperX + 38 over 14 rows,
  // flown as it is or mirrored while it faces the player.
  for (const Slot& s : {kChopper[0], kChopper[1], kTurning[0], kTurning[1]})
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE(s.name + (mirrored ? " mirrored" : ""));
      const ParsedSprite p = Parse(s);
      ASSERT_TRUE(p.ok);
      const int left = mirrored ? p.width - p.max_x : p.min_x;
      const int right = mirrored ? p.width - p.min_x : p.max_x;
      EXPECT_GE(left, -kChopperBoxLeft);
      EXPECT_LT(right, kChopperBoxShown - kChopperBoxLeft);
      EXPECT_LT(p.max_y, kChopperBoxRows);
    }
  struct Case {
    Slot slot;
    int maxWidth, maxHeight;
    std::vector<int> drawnAtY;  // rows the mission draws it at
  };
  const Case blasts[] = {
      {kSmall, kSmallBlastMaxWidth, kSmallBlastMaxHeight, {kMissileSmallBlastY, 189 + kShellBlastDy}},
      {kLarge, kLargeBlastMaxWidth, kLargeBlastMaxHeight, {kMissileLargeBlastY, kBombBlastY}},
  };
  for (const Case& c : blasts) {
    SCOPED_TRACE(c.slot.name);
    const ParsedSprite p = Parse(c.slot);
    ASSERT_TRUE(p.ok);
    EXPECT_LT(p.max_x, c.maxWidth);
    EXPECT_LE(p.width, c.maxWidth);
    EXPECT_LT(p.max_y, c.maxHeight);
    for (int y : c.drawnAtY) EXPECT_LT(y + p.max_y, 200) << "drawn at y " << y;
  }
}

TEST(Trv3Data, TheTanksGunEndsWhereItsShellsAreFired) {
  // Shells and the missile leave from (x + 42, 176) while the tank can fire.
  for (int s = 1; s <= 4; ++s)
    for (int p : {0, 1}) {
      const Slot slot = TankSlot(s, p);
      const std::vector<uint8_t> marks = Drawn(slot, 40, kTankY);
      EXPECT_TRUE(marks[176 * 320 + 40 + kTankMuzzleX]) << slot.name;
      EXPECT_FALSE(marks[176 * 320 + 41 + kTankMuzzleX]) << slot.name;
    }
}

TEST(Trv3Data, EveryStageAndPhaseIsAPictureOfItsOwn) {
  for (auto slotOf : {TankSlot, TruckSlot}) {
    for (int s = 1; s <= kStages; ++s) {
      const ParsedSprite p0 = Parse(slotOf(s, 0)), p1 = Parse(slotOf(s, 1));
      SCOPED_TRACE(slotOf(s, 0).name);
      // The phases animate: a few pixels move between them.
      EXPECT_GE(Differing(p0, p1), 4);
      // Each stage reads at a glance against the one before it.
      if (s > 1) {
        for (int p : {0, 1})
          EXPECT_GE(Differing(Parse(slotOf(s - 1, p)), Parse(slotOf(s, p))), 25)
              << "against stage " << s - 1;
      }
    }
  }
  for (const Slot* pair : {kChopper, kTurning, kWreck})
    EXPECT_GE(Differing(Parse(pair[0]), Parse(pair[1])), 4) << pair[0].name;
}

// The hit tests read the screen: in the strip, a colour below 37 is the
// tank and 240 and up is the truck. Compose each stage on every Tank
// backdrop with the transporter, the blasts and the chopper, and every such
// colour must belong to the vehicle it stands for.
TEST(Trv3Data, OnlyTheVehiclesCarryTheColoursTheShellsLookFor) {
  const Bytes trvb = ReadGameFile("TRVB.DAT");
  std::set<int> backdrops;
  for (int m = 1; m <= kMissionCount; ++m)
    if (MissionTable[m].missionType == TankKind) backdrops.insert(MissionTable[m].params[7]);
  ASSERT_FALSE(backdrops.empty());
  for (int n : backdrops) {
    const DataIndexRow& row = DataIndex[14 + n];
    ASSERT_LE(size_t(row.offset) + row.length, trvb.size());
    const auto pic = DecodePcx(trvb.data() + row.offset, row.length);
    ASSERT_TRUE(pic.has_value()) << "backdrop " << n;
    for (int s = 1; s <= kStages; ++s) {
      SCOPED_TRACE("backdrop " + std::to_string(n) + " stage " + std::to_string(s));
      std::vector<uint8_t> frame(pic->pixels.begin(), pic->pixels.end());
      auto draw = [&](const Slot& slot, int x, int y, bool mirrored = false) {
        DrawParsedSprite(Parse(slot), x, y, frame.data(), mirrored);
      };
      draw(s % 2 ? kDriving : kWreck[s % 2], 120, kTransporterY);
      draw(kLarge, 60, kMissileLargeBlastY, true);
      draw(kSmall, 150, kMissileSmallBlastY);
      draw(kChopper[1], 100, kChopperY);
      draw(TankSlot(s, 1), 10, kTankY);
      draw(TruckSlot(s, 1), 220, kTruckY);
      const std::vector<uint8_t> tank = Drawn(TankSlot(s, 1), 10, kTankY);
      const std::vector<uint8_t> truck = Drawn(TruckSlot(s, 1), 220, kTruckY);
      for (int y = kStripTop; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
          const uint8_t c = frame[y * 320 + x];
          if (c < kTankColourLimit) {
            ASSERT_TRUE(tank[y * 320 + x]) << x << "," << y;
          }
          if (c >= kTruckColourFirst) {
            ASSERT_TRUE(truck[y * 320 + x]) << x << "," << y;
          }
        }
      // And the truck's colours are nowhere else on the screen either.
      for (int y = 0; y < kStripTop; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_LT(frame[y * 320 + x], kTruckColourFirst);
    }
  }
}

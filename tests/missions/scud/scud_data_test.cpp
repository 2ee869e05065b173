// TRV1.DAT as the generator writes it: every image inside the rectangle the
// mission wipes it with, and fourteen towns that the mission can defend.
#include <gtest/gtest.h>

#include <string>

#include "dataset.h"
#include "palette.h"
#include "data/sprite_tables.h"
#include "missions/scud/scud_internal.h"
#include "sprite.h"
#include "sprites_banks.h"

using namespace scud;

namespace {

const Bytes& Trv1() {
  static const Bytes file = MakeTrv1Dat();
  return file;
}

ParsedSprite At(size_t offset, size_t limit) {
  return ParseSprite(Trv1().data() + offset, limit - offset);
}

}  // namespace

struct Box {
  const char* name;
  size_t offset, limit;
  int width, height;  // the wipe, from the image origin
};

TEST(ScudData, EveryImageStaysInsideItsWipe) {
  ASSERT_EQ(Trv1().size(), 6305u);
  const size_t p = 1316, c = 1930, j = 2556;
  const Box boxes[] = {
      {"Scud flat", 0, 73, 16, 12},          {"Scud shallow", 73, 150, 16, 12},
      {"Scud diagonal", 150, 231, 16, 12},   {"Scud steep", 231, 310, 16, 12},
      {"Scud explosion", 310, 1316, 34, 22}, {"Patriot 1", p, p + 29, 6, 6},
      {"Patriot 2", p + 29, p + 60, 6, 6},   {"Patriot 3", p + 60, p + 90, 6, 6},
      {"Patriot 4", p + 90, p + 116, 6, 6},
      // The small burst also rides on the bomb (16 x 8 wipe) and the jet.
      {"small burst", p + 116, p + 252, 16, 8}, {"large burst", p + 252, p + 614, 28, 16},
      {"chopper 1", c, c + 313, 40, 12},     {"chopper 2", c + 313, c + 626, 40, 12},
      {"jet 1", j, j + 116, 32, 8},          {"jet 2", j + 116, j + 249, 32, 8},
  };
  const EntrySet shared = Entries(InkSet::General);
  for (const Box& b : boxes) {
    const ParsedSprite s = At(b.offset, b.limit);
    ASSERT_TRUE(s.ok) << b.name << ": " << s.error;
    // Drawn over every backdrop: only colours that all of them share.
    for (const SpriteRun& r : s.runs)
      for (uint8_t c : r.pixels) EXPECT_TRUE(shared.test(c)) << b.name << " colour " << int(c);
    EXPECT_GE(s.min_x, 0) << b.name;
    EXPECT_GE(s.min_y, 0) << b.name;
    EXPECT_LT(s.max_x, b.width) << b.name;
    EXPECT_LT(s.max_y, b.height) << b.name;
  }
}

// The jet moves 4 to the left and only the 8 x 8 behind its tail is wiped:
// each row must be one unbroken run that ends in columns 27..31.
TEST(ScudData, JetRowsReachTheWipedTail) {
  for (size_t at : {size_t(2556), size_t(2556 + 116)}) {
    const ParsedSprite s = At(at, 2805);
    ASSERT_TRUE(s.ok);
    int runsInRow[8] = {};
    for (const SpriteRun& r : s.runs) {
      ASSERT_LT(r.dy, 8);
      ++runsInRow[r.dy];
      const int end = r.dx + int(r.pixels.size()) - 1;
      EXPECT_GE(end, 27) << "row " << int(r.dy);
      EXPECT_LE(end, 31) << "row " << int(r.dy);
    }
    for (int row = 0; row < 8; ++row) EXPECT_LE(runsInRow[row], 1) << "row " << row;
  }
}

// The chopper moves 2 to the right; what the next frame does not paint
// over must lie in one of the six strips the mission wipes.
TEST(ScudData, ChopperLeavesNothingOutsideItsWipedStrips) {
  const uint8_t* images = Trv1().data() + 1930;
  auto opaque = [&](int frame, int x, int y) {
    const ParsedSprite s = ParseSprite(images + (frame ? 313 : 0), 313);
    for (const SpriteRun& r : s.runs)
      if (r.dy == y && x >= r.dx && x < r.dx + int(r.pixels.size())) return true;
    return false;
  };
  const int strips[6][4] = {{0, 2, 6, 8},   {13, 0, 10, 8}, {25, 2, 2, 1},
                            {31, 0, 2, 3},  {17, 10, 22, 1}, {12, 11, 2, 1}};
  auto wiped = [&](int x, int y) {
    for (const auto& r : strips)
      if (x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3]) return true;
    return false;
  };
  for (int old = 0; old < 2; ++old)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 40; ++x)
        if (opaque(old, x, y)) {
          EXPECT_TRUE(wiped(x, y) || opaque(1 - old, x - 2, y))
              << "frame " << old + 1 << " leaves (" << x << ", " << y << ")";
        }
}

TEST(ScudData, EveryTownStandsInTheStripWithBuildingsFirstUsed) {
  for (int k = 0; k < 14; ++k) {
    const uint8_t* layout = Trv1().data() + kLayoutsOffset + 250 * k;
    int used = 0, buildings = 0;
    bool gap = false;
    for (int i = 0; i < kSettlements; ++i) {
      const uint8_t* e = layout + 5 * i;
      const int kind = e[0];
      if (kind == 0) {
        gap = true;
        continue;
      }
      EXPECT_FALSE(gap) << "layout " << k << ": used entries come first";
      ++used;
      const int x = e[2] | (e[3] << 8), y = e[4];
      EXPECT_EQ(e[1], 100);
      ArtSize size{0, 0};
      if (kind >= 1 && kind <= 24) {
        ++buildings;
        size = BuildingSize(kind);
      } else {
        ASSERT_TRUE(kind >= 101 && kind <= 159) << "layout " << k << " kind " << kind;
        size = ScenerySize(kind - 100);
      }
      EXPECT_LE(x + size.width, 320) << "layout " << k << " entry " << i;
      EXPECT_LE(152 + y + size.height, 200) << "layout " << k << " entry " << i;
    }
    EXPECT_GE(buildings, 6) << "layout " << k << " has a town to defend";
    EXPECT_GT(used, buildings);
  }
}

// What the display primitives leave on the screen and in the DAC.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "globals.h"
#include "graphics/display.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "memory/allocation.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// Every pixel of the given colour on the screen.
Points PixelsOf(uint8_t colour) {
  Points found;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (Pixel(x, y) == colour) found.insert({x, y});
  return found;
}

// Fills the screen with colour 0, so PixelsOf finds only what was drawn afterwards, as long as the
// drawing colour is not 0.
void ClearScreen() { std::memset(VideoMemory(), 0, kVideoBytes); }

class DisplayTest : public ServicesTest {
 protected:
  // The base fixture has to come first. SetGraphicsMode then runs before every test body, so a
  // test can draw at once.
  void SetUp() override {
    ServicesTest::SetUp();
    SetGraphicsMode();
  }
};

TEST_F(DisplayTest, BoxIsTheSameWhicheverWayItsCornersCome) {
  // One rectangle, x 10 to 14 and y 20 to 23, named from each of its four corners in turn.
  const int corners[4][4] = {
      {10, 20, 14, 23}, {14, 23, 10, 20}, {14, 20, 10, 23}, {10, 23, 14, 20}};
  for (bool filled : {false, true}) {
    Points first;
    for (const auto& c : corners) {
      ClearScreen();
      DrawBox(c[0], c[1], c[2], c[3], 9, filled);
      Points got = PixelsOf(9);
      // The first corner order sets the reference and the other three must reproduce it pixel for
      // pixel. The size check after the loop keeps an empty result from passing.
      if (first.empty()) first = got;
      EXPECT_EQ(got, first) << c[0] << "," << c[1] << " filled " << filled;
    }
    // 5 x 4: 20 filled, 14 on the outline.
    EXPECT_EQ(first.size(), filled ? 20u : 14u);
  }
  ClearScreen();
  // With both corners on one point the outline shrinks to a single pixel, because both edges are
  // inclusive.
  DrawBox(7, 7, 7, 7, 9, false);
  EXPECT_EQ(PixelsOf(9), (Points{{7, 7}}));
}

// Whole pixel sets are compared, so a stray pixel fails a case just as a missing one does. Both
// ends belong to a line, yet a line whose ends coincide draws nothing.
TEST_F(DisplayTest, LinesRoundHalvesAwayAndWalkFromTheirFirstPoint) {
  struct Case {
    int x1, y1, x2, y2;
    Points expected;
  } cases[] = {
      {10, 90, 13, 90, {{10, 90}, {11, 90}, {12, 90}, {13, 90}}},
      {5, 5, 5, 5, {}},
      {3, 1, 3, 3, {{3, 1}, {3, 2}, {3, 3}}},
      // x-major, the halves 0.5 and 1.5 go up to 1 and 2.
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      // The same given right to left: the ends are exchanged first.
      {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      // y-major keeps its first point: x = 0 + R(-0.5 (y - 4)).
      {0, 4, 2, 0, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},
  };
  for (const auto& c : cases) {
    ClearScreen();
    DrawLine(c.x1, c.y1, c.x2, c.y2, 5);
    EXPECT_EQ(PixelsOf(5), c.expected)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

// The size is 6 bytes plus the rows times the width rounded up to a multiple of 8. From 60 to 259
// is 200 pixels, already a multiple, so 50 rows give 10006. From 5 to 13 is 9 pixels, which round
// up to 16, so two rows give 38.
TEST_F(DisplayTest, ScreenBlockSizeRoundsRowsUpToEightBytes) {
  struct Case {
    int x1, y1, x2, y2;
    uint16_t size;
  } cases[] = {{60, 60, 259, 109, 10006},
               {0, 0, 319, 199, 64006},
               {0, 0, 0, 0, 14},
               {5, 5, 12, 5, 14},
               {5, 5, 13, 6, 38}};
  for (const auto& c : cases)
    EXPECT_EQ(ScreenBlockSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x2;
}

TEST_F(DisplayTest, ScreenBlocksRoundTripAndDropWhatPassesTheRightEdge) {
  // Neighbouring pixels differ by 1 across and by 3 down, so a block read or put one column or row
  // off shows up.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) VideoMemory()[y * 320 + x] = (x + 3 * y) & 0xFF;
  uint8_t* block = nullptr;
  uint32_t size = 0;
  GetScreenBlock(block, 100, 40, 149, 49, size);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(size, ScreenBlockSize(100, 40, 149, 49));
  // The header holds width and height, each less one, as little-endian words: columns 100 to 149
  // give 49, rows 40 to 49 give 9.
  EXPECT_EQ(block[0] | block[1] << 8, 49);
  EXPECT_EQ(block[2] | block[3] << 8, 9);
  EXPECT_EQ(block[4 + 50 + 0], (100 + 3 * 41) & 0xFF);  // rows are packed

  ClearScreen();
  PutScreenBlock(300, 10, block);
  for (int y = 10; y < 20; ++y) {
    // Screen column 300 holds block column 0, which was taken from x 100, hence x - 200. Row 10
    // came from row 40, hence y + 30. Only 20 of the 50 columns fit before the edge.
    for (int x = 300; x < 320; ++x)
      EXPECT_EQ(Pixel(x, y), ((x - 200) + 3 * (y + 30)) & 0xFF) << x << "," << y;
    // Nothing spills into the start of the next row.
    EXPECT_EQ(Pixel(0, y + 1), 0) << y;
  }
  ClearScreen();
  PutScreenBlock(20, 150, block);
  EXPECT_EQ(Pixel(20, 150), (100 + 3 * 40) & 0xFF);
  // The far corner lands at 20 + 49 and 150 + 9, and column 70 is the first one outside the block.
  EXPECT_EQ(Pixel(69, 159), (149 + 3 * 49) & 0xFF);
  EXPECT_EQ(Pixel(70, 159), 0);
  FreeMem(block, size);
}

TEST_F(DisplayTest, DamagedBlocksStayInsideTheScreenAndTheirBlock) {
  // A header claiming a huge rectangle in a 16-byte block, put near the
  // bottom: the sanitizer watches the heap, the screen must stay whole.
  uint8_t* block = HeapGet(16);
  // Every byte becomes 7 before the four header bytes are overwritten, which leaves 12 pixels of 7
  // behind a header of two 65535 words.
  std::memset(block, 7, 16);
  block[0] = block[1] = block[2] = block[3] = 0xFF;
  ClearScreen();
  PutScreenBlock(0, 199, block);
  // This position is left of and above the screen. The checks follow both calls, so this one must
  // not disturb the last row either.
  PutScreenBlock(-200, -5, block);
  EXPECT_EQ(Pixel(0, 199), 7);
  EXPECT_EQ(Pixel(12, 199), 0);  // only the 12 pixels the block holds
  HeapFree(block, 16);
}

TEST_F(DisplayTest, SetPaletteHandsTheDacEveryEntryAsGiven) {
  uint8_t palette[768];
  // The products wrap at 256 and often pass 63, so the six-bit mask matters all through the table:
  // c = 10 gives 70, which the DAC holds as 6.
  for (int c = 0; c < 768; ++c) palette[c] = static_cast<uint8_t>(c * 7);
  palette[0] = 64 + 5;  // beyond 63: the DAC keeps the low six bits
  SetPalette(palette);
  EXPECT_EQ(DacEntries()[0], 5);
  for (int c = 1; c < 768; ++c) EXPECT_EQ(DacEntries()[c], palette[c] & 63) << c;
  // The DAC still holds the colours set above, so the zeros can only come from this call.
  BlackPalette();
  for (int c = 0; c < 768; ++c) ASSERT_EQ(DacEntries()[c], 0) << c;
}

TEST_F(DisplayTest, FadesTakeTheirStepsAndEndExactly) {
  uint8_t palette[768];
  // Staying within 0 to 63 keeps the DAC from masking anything, so the end of a fade can be
  // compared byte for byte.
  for (int c = 0; c < 768; ++c) palette[c] = static_cast<uint8_t>(c % 64);
  struct Case {
    uint8_t steps, delay;
    // The delay falls between steps and not after the last: 15 steps of 10 ms wait 14 times, 140
    // ms, and 10 steps of 2 ms wait 18. With 1 or 0 steps there is no wait, but the final palette
    // must still be set.
    uint64_t waited;
  } cases[] = {{15, 10, 140}, {10, 2, 18}, {1, 10, 0}, {0, 10, 0}};
  for (const auto& c : cases) {
    BlackPalette();
    uint64_t start = HeadlessNowMs();
    FadeIn(palette, c.steps, c.delay);
    EXPECT_EQ(HeadlessNowMs() - start, c.waited) << int(c.steps);
    EXPECT_EQ(0, std::memcmp(DacEntries(), palette, 768)) << int(c.steps);
    start = HeadlessNowMs();
    FadeOut(palette, c.steps, c.delay);
    EXPECT_EQ(HeadlessNowMs() - start, c.waited) << int(c.steps);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(DacEntries()[i], 0) << i;
  }
}

// Shots taken in the middle of each wait show every level of a fade.
TEST_F(DisplayTest, FadeLevelsRiseAndFallByRoundedSteps) {
  std::string script;
  for (int k = 1; k <= 14; ++k)
    script += "shot in" + std::to_string(k) + ".png\nwait 10\n";
  script += "wait 5\n";
  // The fade out passes the levels downwards, so its shots are numbered from 14 to 1. That way in
  // and out shots with the same number share one expected level.
  for (int k = 14; k >= 1; --k)
    script += "shot out" + std::to_string(k) + ".png\nwait 10\n";
  script += "wait 1000\n";
  Restart({"wait 5\n" + script});
  ResetGameState();
  SetGraphicsMode();
  // The whole screen takes colour 1, whose components are palette entries 3 to 5, so any one pixel
  // of a shot shows the level of the fade.
  std::memset(VideoMemory(), 1, kVideoBytes);
  uint8_t palette[768] = {};
  palette[3] = 60, palette[4] = 30, palette[5] = 3;
  FadeIn(palette, 15, 10);
  FadeOut(palette, 15, 10);
  for (const char* name : {"in", "out"}) {
    for (int k = 1; k <= 14; ++k) {
      std::vector<uint8_t> rgb;
      int w = 0, h = 0;
      ASSERT_TRUE(ReadShotRgb(PathOf(name + std::to_string(k) + ".png"), &rgb,
                              &w, &h))
          << name << k;
      // 60/15 = 4, 30/15 = 2, 3/15 = 0.2 a step; 0.6 and 2.6 round up.
      const uint8_t level[3] = {uint8_t(4 * k), uint8_t(2 * k),
                                uint8_t(RoundHalfAway(0.2 * k))};
      std::vector<uint8_t> shown(rgb.begin(), rgb.begin() + 3);
      EXPECT_EQ(shown, ShownRgb(level)) << name << " level " << k;
    }
  }
}

TEST_F(DisplayTest, FrameCopiesMoveWholeFrames) {
  // The block has a 4-byte header before its pixels, so BackgroundBuffer points inside it. Only
  // BackgroundBlock may be handed to FreeMem.
  AllocChecked(BackgroundBlock, 64006);
  BackgroundBuffer = BackgroundBlock + 4;
  AllocChecked(BackBuffer, 64000);
  // Since 320 is not a multiple of 251, each row starts 69 further on in the pattern, and a copy
  // shifted by a row would be noticed.
  for (int i = 0; i < 64000; ++i) BackgroundBuffer[i] = i % 251;
  RestoreBackground();
  EXPECT_EQ(0, std::memcmp(BackBuffer, BackgroundBuffer, 64000));
  // The last byte was 245 in both buffers. Changing it proves that ShowBackBuffer reads
  // BackBuffer, and copies it to the very end.
  BackBuffer[63999] = 200;
  ShowBackBuffer();
  EXPECT_EQ(0, std::memcmp(VideoMemory(), BackBuffer, 64000));
  FreeMem(BackBuffer, 64000);
  FreeMem(BackgroundBlock, 64006);
}

}  // namespace

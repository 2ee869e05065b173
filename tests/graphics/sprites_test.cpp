// Sprites and text as they land in a frame.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "globals.h"
#include "graphics/sprites.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/fixture.h"

namespace {

using Pixels = std::map<std::pair<int, int>, uint8_t>;

class SpritesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    frame_ = HeapGet(64000);
  }
  // The frame and the sprites go back to the heap before the base fixture is torn down.
  void TearDown() override {
    HeapFree(frame_, 64000);
    for (auto& [p, size] : sprites_) HeapFree(p, size);
    ServicesTest::TearDown();
  }
  // A sprite on the heap, like the banks, so its end is known.
  uint8_t* Sprite(const std::vector<uint8_t>& bytes) {
    uint8_t* p = HeapGet(static_cast<uint32_t>(bytes.size()));
    std::memcpy(p, bytes.data(), bytes.size());
    sprites_.push_back({p, static_cast<uint32_t>(bytes.size())});
    return p;
  }
  // Colour 0 counts as untouched, so the sprites in these tests use other colours only. Keys are
  // (x, y), recovered from the offset in a 320-wide frame.
  Pixels Set() const {
    Pixels set;
    for (int i = 0; i < 64000; ++i)
      if (frame_[i]) set[{i % 320, i / 320}] = frame_[i];
    return set;
  }
  uint8_t* frame_ = nullptr;
  std::vector<std::pair<uint8_t*, uint32_t>> sprites_;
};

TEST_F(SpritesTest, RunsAreCopiedOrMirroredAboutTheWidth) {
  // The first byte is the width. From the third byte on come runs of column, row, count and that
  // many pixels, and 255 ends the list.
  uint8_t* s = Sprite({3, 0, 0, 0, 3, 7, 8, 9, 255});
  DrawSprite(10, 20, s, frame_, false);
  EXPECT_EQ(Set(), (Pixels{{{10, 20}, 7}, {{11, 20}, 8}, {{12, 20}, 9}}));
  std::memset(frame_, 0, 64000);
  // Mirroring puts a column at x + width - column, so column 0 lands on 10 + 3 = 13 and the sprite
  // covers 11 to 13, one pixel right of its plain place.
  DrawSprite(10, 20, s, frame_, true);
  EXPECT_EQ(Set(), (Pixels{{{13, 20}, 7}, {{12, 20}, 8}, {{11, 20}, 9}}));

  // Several runs in any order, with holes between them.
  uint8_t* two = Sprite({6, 0, 4, 2, 1, 5, 1, 0, 2, 6, 6, 255});
  std::memset(frame_, 0, 64000);
  DrawSprite(100, 50, two, frame_, true);
  EXPECT_EQ(Set(), (Pixels{{{102, 52}, 5}, {{105, 50}, 6}, {{104, 50}, 6}}));
}

TEST_F(SpritesTest, UnclippedRunsGoOnIntoTheNextRowButNeverLeaveTheFrame) {
  uint8_t* s = Sprite({4, 0, 0, 0, 4, 1, 2, 3, 4, 255});
  DrawSprite(318, 10, s, frame_, false);
  EXPECT_EQ(Set(), (Pixels{{{318, 10}, 1}, {{319, 10}, 2}, {{0, 11}, 3}, {{1, 11}, 4}}));
  // At the frame's last row the copy stops at its end (the sanitizer
  // watches the frame's block).
  std::memset(frame_, 0, 64000);
  DrawSprite(318, 199, s, frame_, false);
  // Mirrored, column 0 would be at x = -2 + 4 = 2 on row -1. All four pixels fall before the
  // frame's first byte, so nothing is added to the two already there.
  DrawSprite(-2, -1, s, frame_, true);
  EXPECT_EQ(Set(), (Pixels{{{318, 199}, 1}, {{319, 199}, 2}}));
}

TEST_F(SpritesTest, ClippedRunsAreCutAtBothSides) {
  std::vector<uint8_t> ten = {10, 0, 0, 0, 10};
  // Each pixel's value is its column plus one, so a result tells which part was cut. At x = -4
  // columns 0 to 3 are lost and value 5 is the first shown, at x 0.
  for (uint8_t i = 1; i <= 10; ++i) ten.push_back(i);
  ten.push_back(255);
  uint8_t* s = Sprite(ten);
  struct Case {
    int x;
    Pixels expected;
  } cases[] = {
      {-4, {{{0, 5}, 5}, {{1, 5}, 6}, {{2, 5}, 7}, {{3, 5}, 8}, {{4, 5}, 9}, {{5, 5}, 10}}},
      {315, {{{315, 5}, 1}, {{316, 5}, 2}, {{317, 5}, 3}, {{318, 5}, 4}, {{319, 5}, 5}}},
      {-10, {}},
      {320, {}},
      {30000, {}},
  };
  for (const auto& c : cases) {
    std::memset(frame_, 0, 64000);
    DrawSpriteClipped(static_cast<int16_t>(c.x), 5, s, frame_);
    EXPECT_EQ(Set(), c.expected) << c.x;
  }
}

TEST_F(SpritesTest, DamagedSpritesStopAtTheEndOfTheirBlock) {
  // No end mark, and a run that claims more pixels than are stored.
  uint8_t* s = Sprite({4, 0, 0, 0, 2, 1, 2, 1, 0, 200, 3});
  DrawSprite(0, 0, s, frame_, false);
  DrawSpriteClipped(0, 0, s, frame_);
  EXPECT_EQ(Set(), (Pixels{{{0, 0}, 1}, {{1, 0}, 2}}));
}

TEST_F(SpritesTest, TextAdvancesByGlyphWidthsAndCentresOnHalfItsWidth) {
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("   "), 15);  // no glyph: 5 each
  EXPECT_EQ(TextWidth("AB C"), 4 + 4 + 5 + 4);
  const std::string text = "AB C D EFGHI";  // 9 glyphs, 3 spaces: 51
  // The positions below depend on this width: half of 51 is 25, so text centred on 160 starts at
  // 135 and column 134 stays empty.
  ASSERT_EQ(TextWidth(text), 51);
  DrawText(160, 30, text, VideoMemory(), true);
  EXPECT_EQ(Pixel(134, 30), 0);
  EXPECT_EQ(Pixel(135, 30), 'A');
  EXPECT_EQ(TextAt(135, 30, 0), text);
  std::memset(VideoMemory(), 0, kVideoBytes);
  // Without centring, x is the left edge of the first glyph.
  DrawText(10, 40, "Go!", VideoMemory(), false);
  EXPECT_EQ(TextAt(10, 40, 0), "Go!");
}

}  // namespace

// The run-list encoder and reader of the data-set generator.
#include "sprite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Digits become colours 0 to 9 and a dot leaves the pixel as the constructor set it. The first row
// sets the width, so the list can't be empty and no later row may be shorter.
IndexedImage FromRows(std::initializer_list<const char*> rows) {
  int w = static_cast<int>(std::strlen(*rows.begin()));
  IndexedImage img(w, static_cast<int>(rows.size()));
  int y = 0;
  for (const char* r : rows) {
    for (int x = 0; x < w; ++x)
      if (r[x] != '.') img.set(x, y, static_cast<int16_t>(r[x] - '0'));
    ++y;
  }
  return img;
}

TEST(SpriteEncoder, OneRunIsTheByteStringTheGameReads) {
  IndexedImage img(3, 1);
  img.set(0, 0, 7);
  img.set(1, 0, 8);
  img.set(2, 0, 9);
  // Width 3, the third argument 4, the run's two offsets, its pixel count 3, the colours, then the
  // end mark.
  EXPECT_EQ(EncodeSprite(img, "t", 4), (Bytes{3, 4, 0, 0, 3, 7, 8, 9, 255}));
}

TEST(SpriteEncoder, ClearPixelsSplitRowsAndRoundTrip) {
  IndexedImage img = FromRows({"12..3",
                               ".....",
                               "4.5.6",
                               "..777"});
  Bytes b = EncodeSprite(img, "t");
  EXPECT_EQ(b.size(), EncodedSpriteSize(img));
  ParsedSprite p = ParseSprite(b.data(), b.size());
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.runs.size(), 6u);  // 2 + 0 + 3 + 1
  EXPECT_EQ(p.length, b.size());
  EXPECT_EQ(p.width, 5);
  IndexedImage back = DecodeSprite(p);
  ASSERT_EQ(back.width, img.width);
  ASSERT_EQ(back.height, img.height);
  EXPECT_EQ(back.pixels, img.pixels);
}

// 255 is the most a count byte can hold and also the end mark's value, so the reader must tell
// them apart by position.
TEST(SpriteEncoder, RowOf255PixelsIsOneRun) {
  IndexedImage img(255, 1);
  for (int x = 0; x < 255; ++x) img.set(x, 0, 1);
  Bytes b = EncodeSprite(img, "t");
  ParsedSprite p = ParseSprite(b.data(), b.size());
  ASSERT_TRUE(p.ok);
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_EQ(p.runs[0].pixels.size(), 255u);
}

TEST(SpriteReader, RejectsWhatTheGameWouldReadPast) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // In "pixels cut off" the count of 4 takes in the 255 as a pixel, and the data ends one short.
  const Case cases[] = {
      {"too short for a header", {3, 0}},
      {"end mark before any run", {3, 0, 255}},
      {"no end mark", {3, 0, 0, 0, 1, 5}},
      {"run header cut off", {3, 0, 0, 0}},
      {"pixels cut off", {3, 0, 0, 0, 4, 1, 2, 255}},
      {"run of no pixels", {3, 0, 0, 0, 0, 255}},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(ParseSprite(c.bytes.data(), c.bytes.size()).ok) << c.what;
  // The same bytes with the end mark in reach are a good sprite.
  Bytes good = {3, 0, 0, 0, 1, 5, 255, 99};
  ParsedSprite p = ParseSprite(good.data(), good.size());
  EXPECT_TRUE(p.ok);
  // The length counts through the end mark and leaves out the trailing 99.
  EXPECT_EQ(p.length, 7u);
}

TEST(SpriteReader, DrawsLikeTheGameMirroredOrNot) {
  Bytes b = {3, 0, 0, 0, 3, 7, 8, 9, 255};
  ParsedSprite p = ParseSprite(b.data(), b.size());
  std::vector<uint8_t> frame(64000, 0);
  EXPECT_EQ(DrawParsedSprite(p, 10, 20, frame.data()), 0);
  EXPECT_EQ(frame[20 * 320 + 10], 7);
  EXPECT_EQ(frame[20 * 320 + 12], 9);
  // Without this the 7 from the first draw would still be at column 10, which must be clear below.
  std::fill(frame.begin(), frame.end(), 0);
  // Mirrored, pixel k lands at x + width - dx - k: 10 + 3 - 0 - 0 = 13 for the first, so column x
  // itself stays empty.
  DrawParsedSprite(p, 10, 20, frame.data(), true);
  EXPECT_EQ(frame[20 * 320 + 13], 7);
  EXPECT_EQ(frame[20 * 320 + 12], 8);
  EXPECT_EQ(frame[20 * 320 + 11], 9);
  EXPECT_EQ(frame[20 * 320 + 10], 0);
  // Off the frame nothing is written, only counted.
  EXPECT_EQ(DrawParsedSprite(p, 318, 199, frame.data()), 1);
}

TEST(SpritePlacement, ASpriteTooBigForItsSlotStopsTheGenerator) {
  Bytes block(20, 0);
  Bytes sprite = {3, 0, 0, 0, 3, 7, 8, 9, 255};
  // The limit is exclusive: nine bytes from 11 fill 11 to 19, while from 12 the last would land on
  // 20.
  PlaceSprite(block, 11, 20, sprite, "fits");
  EXPECT_EQ(block[11], 3);
  EXPECT_EQ(block[19], 255);
  // The exit happens in a child process, and its error output must contain the sprite's name.
  EXPECT_EXIT(PlaceSprite(block, 12, 20, sprite, "too big"),
              ::testing::ExitedWithCode(1), "too big");
}

}  // namespace

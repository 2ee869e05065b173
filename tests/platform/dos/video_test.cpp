// VGA: the DAC's ports, the mode switch and the text screen, as the game
// pokes them and as the player sees them (screen captures).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/dos/video.h"

namespace {

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(HeadlessStart({}, &error)) << error;
  }
  static void SetEntry(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
    PortOut(0x3C8, index);
    PortOut(0x3C9, r);
    PortOut(0x3C9, g);
    PortOut(0x3C9, b);
  }
};

// Only the low 6 bits of each component reach the DAC.
TEST_F(Video, DacKeepsSixBits) {
  const struct { uint8_t in, kept; } kCases[] = {{0, 0}, {63, 63}, {64, 0}, {100, 36}, {255, 63}};
  for (const auto& c : kCases) {
    SetEntry(9, c.in, c.in, c.in);
    EXPECT_EQ(DacEntries()[27], c.kept) << int(c.in);
    EXPECT_EQ(DacEntries()[29], c.kept) << int(c.in);
  }
}

// Three writes complete an entry and move on to the next; after 255 the
// index wraps to 0. Reads through 3C7h walk the same way.
TEST_F(Video, DacIndexAdvancesAfterEveryThirdWrite) {
  PortOut(0x3C8, 254);
  for (uint8_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9}) PortOut(0x3C9, v);
  const uint8_t* dac = DacEntries();
  EXPECT_EQ(std::vector<uint8_t>(dac + 254 * 3, dac + 256 * 3), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(std::vector<uint8_t>(dac, dac + 3), (std::vector<uint8_t>{7, 8, 9}));
  EXPECT_EQ(PortIn(0x3C8), 1);

  PortOut(0x3C7, 255);
  std::vector<uint8_t> read;
  for (int i = 0; i < 6; ++i) read.push_back(PortIn(0x3C9));
  EXPECT_EQ(read, (std::vector<uint8_t>{4, 5, 6, 7, 8, 9}));
}

// A capture shows video memory through the DAC, 6 bits widened to 8.
TEST_F(Video, GraphicsCaptureGoesThroughTheDac) {
  VideoMemory()[5] = 1;  // stays until the mode switch clears it
  BiosSetMode(0x13);
  EXPECT_EQ(BiosVideoMode(), 0x13);
  EXPECT_EQ(VideoMemory()[5], 0);
  SetEntry(0, 0, 0, 0);
  SetEntry(7, 63, 32, 1);
  VideoMemory()[199 * 320 + 319] = 7;
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  CaptureScreenRgb(&rgb, &w, &h);
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 200);
  const uint8_t* last = &rgb[(199 * 320 + 319) * 3];
  EXPECT_EQ(last[0], 255);
  EXPECT_EQ(last[1], 130);
  EXPECT_EQ(last[2], 4);
  EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
}

// Text goes to the cells with the colour chosen, wraps at 80 columns and
// scrolls the screen up from the last row.
TEST_F(Video, TextWritesWrapsAndScrolls) {
  BiosSetMode(3);
  TextSetColour(12, 0);
  TextWrite("Error: ");
  TextSetColour(7, 0);
  TextWriteLine("lost");
  EXPECT_EQ(TextCell(0, 0), 0x0C00 | 'E');
  EXPECT_EQ(TextCell(7, 0), 0x0700 | 'l');

  TextWriteLine(std::string(85, 'x').c_str());  // rows 1 and 2
  EXPECT_EQ(TextCell(79, 1) & 0xFF, 'x');
  EXPECT_EQ(TextCell(4, 2) & 0xFF, 'x');
  EXPECT_EQ(TextCell(5, 2) & 0xFF, ' ');

  for (int i = 0; i < 23; ++i) TextWriteLine("more");
  EXPECT_EQ(TextCell(0, 0) & 0xFF, 'x');  // "Error" has scrolled away
  EXPECT_EQ(TextCell(0, 23) & 0xFF, 'm');
  EXPECT_EQ(TextCell(0, 24) & 0xFF, ' ');
}

// The text screen capture draws each character in its colour on black.
TEST_F(Video, TextCaptureShowsColouredCharacters) {
  BiosSetMode(3);
  TextSetColour(12, 0);
  TextWrite("#");
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  CaptureScreenRgb(&rgb, &w, &h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 400);  // 8 x 16 cells
  int red = 0, other = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint8_t* p = &rgb[(y * 640 + x) * 3];
      if (p[0] == 0xFF && p[1] == 0x55 && p[2] == 0x55) {
        ++red;
        EXPECT_TRUE(x < 8 && y < 16) << x << "," << y;
      } else if (p[0] || p[1] || p[2]) {
        ++other;
      }
    }
  }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);
}

// Every printable character, as the screen shows it: a shape of its own,
// inside its cell with a clear column and clear rows to the neighbours,
// standing on the common baseline; only the descending letters go below.
TEST_F(Video, TextCharactersAreDistinctAndShareABaseline) {
  BiosSetMode(3);
  std::string all;
  for (int c = 33; c <= 126; ++c) all += static_cast<char>(c);
  TextWrite(all.c_str());  // wraps after 80
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  CaptureScreenRgb(&rgb, &w, &h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 400);
  const std::string descending = "gjpqy,;$Q_|";
  std::vector<std::vector<bool>> shapes;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    const char c = all[i];
    const int left = (i % 80) * 8, top = (i / 80) * 16;
    std::vector<bool> shape(8 * 16);
    int lit = 0, lowest = -1;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const uint8_t* p = &rgb[((top + y) * 640 + left + x) * 3];
        const bool on = p[0] | p[1] | p[2];
        shape[y * 8 + x] = on;
        if (!on) continue;
        ++lit;
        lowest = y;
        EXPECT_LT(x, 7) << "'" << c << "' runs into the gap column";
        EXPECT_TRUE(y > 0 && y < 15) << "'" << c << "' touches the next line";
      }
    }
    EXPECT_GT(lit, 3) << "'" << c << "'";
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (descending.find(c) != std::string::npos) {
        EXPECT_GE(lowest, 13) << "'" << c << "' needs its descender";
      } else {
        EXPECT_EQ(lowest, 11) << "'" << c << "' should stand on the baseline";
      }
    }
    for (size_t j = 0; j < shapes.size(); ++j) {
      EXPECT_NE(shapes[j], shape) << "'" << all[j] << "' and '" << c << "' look alike";
    }
    shapes.push_back(shape);
  }
}

}  // namespace

// The pixel type the pictures are lettered in: every letter keeps its one
// shape wherever it stands, with a clear column before the next, so that a
// label reads at 320 x 200 the way the game's own text does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pixel_type.h"

namespace {

// Each string is drawn by PixelTextMask into a 320 x 200 mask, and InkOf turns the lit pixels into
// offsets from the ink's own left edge and a given top, so equal shapes compare equal wherever
// they stand. The parameterised test isolates each letter by subtracting the mask of the text
// before it. The other test checks where centred and right-aligned text lands.
struct Ink {
  int left = 1000, right = -1;
  std::vector<std::pair<int, int>> pixels;  // relative to (left, top)
};

// Two passes, because the left edge is known only once the whole mask has been scanned. Both go
// row by row, so equal shapes give equal lists. An empty mask keeps left 1000 and right -1.
Ink InkOf(const Mask& m, int top) {
  Ink ink;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (m.at(x, y)) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (m.at(x, y)) ink.pixels.push_back({x - ink.left, y - top});
  return ink;
}

struct Case {
  const char* name;
  PixelFace face;
  std::string text;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name << ": \"" << c.text << "\""; }


class PixelTypeTest : public ::testing::TestWithParam<Case> {};

TEST_P(PixelTypeTest, EachLetterKeepsItsShapeAndItsRoom) {
  const Case& c = GetParam();
  constexpr int kTop = 20;
  int lastRight = -1000;
  for (size_t i = 0; i < c.text.size(); ++i) {
    // A space has no ink: its right of -1 would overwrite lastRight and weaken the next gap check.
    if (c.text[i] == ' ') continue;
    const Mask before = PixelTextMask(c.text.substr(0, i), c.face, 2, kTop, Align::Left);
    const Mask upTo = PixelTextMask(c.text.substr(0, i + 1), c.face, 2, kTop, Align::Left);
    // What the letter added: nothing of what stood before may change.
    for (int p = 0; p < 64000; ++p) ASSERT_TRUE(!before.on[p] || upTo.on[p]) << i;
    const Ink letter = InkOf(upTo.minus(before), kTop);
    const Ink alone =
        InkOf(PixelTextMask(std::string(1, c.text[i]), c.face, 2, kTop, Align::Left), kTop);
    SCOPED_TRACE(std::string("letter '") + c.text[i] + "' at " + std::to_string(i));
    EXPECT_EQ(letter.pixels, alone.pixels);
    // With the last letter ending in column 10, the next may start at 12 at the earliest, leaving
    // 11 clear.
    EXPECT_GE(letter.left, lastRight + 2) << "touches the letter before it";
    lastRight = letter.right;
  }
  const Ink all = InkOf(PixelTextMask(c.text, c.face, 2, kTop, Align::Left), kTop);
  // The width runs from first to last inked column inclusive, without a trailing gap.
  EXPECT_EQ(all.right - all.left + 1, PixelTextWidth(c.text, c.face));
  for (const auto& p : all.pixels) {
    EXPECT_GE(p.second, 0);
    EXPECT_LT(p.second, c.face == PixelFace::Small ? 5 : 9);
  }
}

TEST(PixelType, CentredAndRightAlignedTextSitOnWholePixels) {
  for (PixelFace face : {PixelFace::Game, PixelFace::Bold, PixelFace::Small}) {
    const std::string text = "KUWAIT";
    const int w = PixelTextWidth(text, face);
    const Ink centred = InkOf(PixelTextMask(text, face, 100, 10, Align::Centre), 10);
    const Ink right = InkOf(PixelTextMask(text, face, 200, 10, Align::Right), 10);
    // Integer division: a width of 31 would start at 85.
    EXPECT_EQ(centred.left, 100 - w / 2);
    EXPECT_EQ(right.right, 200);
    EXPECT_EQ(centred.pixels, right.pixels);
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Labels, PixelTypeTest,
    ::testing::Values(
        Case{"SeaNameSmall", PixelFace::Small, "MEDITERRANEAN SEA"},
        Case{"CountrySmall", PixelFace::Small, "KUWAIT THE GULF"},
        Case{"WayBackGame", PixelFace::Game, "Right button or Esc: back to the main menu"},
        Case{"MenuBold", PixelFace::Bold, "NEW CAMPAIGN RESUME GAME HALL OF FAME"},
        Case{"TitlesGame", PixelFace::Game, "Combat - Tanks - Scuds - Tomahawks"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

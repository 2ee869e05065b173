// The window's mapping between host pointer and the mouse driver's space.
#include <gtest/gtest.h>

#include "platform/backend/sdl/window_geometry.h"

namespace {

struct Shape {
  const char* name;
  int winW, winH, outW, outH;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class WindowGeometryTest : public ::testing::TestWithParam<Shape> {
 protected:
  WindowGeometry Geometry() const {
    const Shape& s = GetParam();
    return WindowGeometry{s.winW, s.winH, s.outW, s.outH, FitPicture(s.outW, s.outH)};
  }
};

// The picture is the largest 4:3 area of the output, centred, with bars
// only on one axis.
TEST_P(WindowGeometryTest, PictureIsCentredFourByThree) {
  const Shape& s = GetParam();
  const PictureRect r = FitPicture(s.outW, s.outH);
  EXPECT_NEAR(r.w * 3.0, r.h * 4.0, 4.0);
  EXPECT_TRUE(r.w == s.outW || r.h == s.outH);
  EXPECT_LE(std::abs(r.x - (s.outW - r.x - r.w)), 1);
  EXPECT_LE(std::abs(r.y - (s.outH - r.y - r.h)), 1);
}

// Where the game puts the pointer is where it reads it back: every mouse
// position survives the trip to the host and back, and where the window is
// too small to tell two mouse columns apart, the screen pixel still does.
TEST_P(WindowGeometryTest, EveryMousePositionMapsBackToItself) {
  const WindowGeometry g = Geometry();
  const bool fine = int64_t(g.dest.w) * g.winW / g.outW >= 640;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      int wx, wy, vx, vy;
      VirtualToHost(g, x, y, &wx, &wy);
      HostToVirtual(g, wx, wy, &vx, &vy);
      if (fine) {
        ASSERT_EQ(vx, x) << "at " << x << "," << y;
      } else {
        ASSERT_EQ(vx / 2, x / 2) << "at " << x << "," << y;
      }
      ASSERT_EQ(vy, y) << "at " << x << "," << y;
    }
  }
}

// The bars around the picture read as its nearest edge.
TEST_P(WindowGeometryTest, BarsClampToTheEdges) {
  const WindowGeometry g = Geometry();
  int vx, vy;
  HostToVirtual(g, 0, 0, &vx, &vy);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 0);
  HostToVirtual(g, g.winW - 1, g.winH - 1, &vx, &vy);
  EXPECT_GE(vx, 638);  // the last screen pixel
  EXPECT_EQ(vy, 199);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WindowGeometryTest,
    ::testing::Values(Shape{"Default", 960, 720, 960, 720}, Shape{"Wide", 1280, 720, 1280, 720},
                      Shape{"Tall", 800, 900, 800, 900}, Shape{"FullScreen", 1280, 1024, 1280, 1024},
                      Shape{"HighDensity", 640, 480, 1280, 960}, Shape{"Odd", 1001, 607, 1001, 607},
                      Shape{"Small", 320, 240, 320, 240}),
    [](const auto& info) { return std::string(info.param.name); });

// Each source row gets the same whole number of device rows; blending
// happens only where two source rows meet.
TEST(WindowScale, RowsAreEvenAndBlendOnlyAtSeams) {
  for (int to : {200, 240, 600, 720, 1024, 1080}) {
    AxisMap map;
    BuildAxis(200, to, &map);
    std::vector<int> pure(200, 0);
    for (int o = 0; o < to; ++o) {
      ASSERT_LE(map.second[o] - map.first[o], 1) << to;
      if (map.weight[o] == 0) ++pure[map.first[o]];
      if (o > 0) {
        ASSERT_GE(map.first[o], map.first[o - 1]) << to;
      }
    }
    const int k = to / 200;
    for (int s = 0; s < 200; ++s) EXPECT_GE(pure[s], k - 1) << "row " << s << " at " << to;
  }
}

}  // namespace

namespace {

// ---- The scaling modes ------------------------------------------------

struct Layout {
  const char* name;
  ScalingMode mode;
  int outW, outH;
  PictureRect want;
  int blockW, blockH;  // a game pixel's block; 0 for the blended 4:3 fit
};
void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class ScalingLayoutTest : public ::testing::TestWithParam<Layout> {};

// Where the picture lies and how large a game pixel is, as the modes'
// rule gives them for windows and displays players have.
TEST_P(ScalingLayoutTest, PictureLiesWhereTheModeSays) {
  const Layout& l = GetParam();
  const PictureRect r = LayoutPicture(l.mode, l.outW, l.outH);
  EXPECT_EQ(r.x, l.want.x);
  EXPECT_EQ(r.y, l.want.y);
  EXPECT_EQ(r.w, l.want.w);
  EXPECT_EQ(r.h, l.want.h);
}

// The scaler the window uses draws every game pixel as the mode's whole
// block: each output column and row comes from one source column and row,
// unblended, and the block boundaries fall every blockW / blockH pixels
// (the 4:3 fit, which blends its seams, is held by WindowScale below).
TEST_P(ScalingLayoutTest, EveryOutputPixelComesFromItsBlock) {
  const Layout& l = GetParam();
  const PictureRect r = LayoutPicture(l.mode, l.outW, l.outH);
  for (const bool across : {true, false}) {
    const int from = across ? 320 : 200, to = across ? r.w : r.h, block = across ? l.blockW : l.blockH;
    if (block == 0) continue;
    AxisMap map;
    BuildAxis(from, to, &map);
    for (int o = 0; o < to; ++o) {
      ASSERT_EQ(map.first[o], o / block) << (across ? "column " : "row ") << o;
      ASSERT_EQ(map.weight[o], 0) << (across ? "column " : "row ") << o << " is blended";
    }
  }
}

// The pixel under the host pointer is the one the game reads: at the
// picture's corners, its centre and the borders, in window units that may
// differ from output pixels.
TEST_P(ScalingLayoutTest, MouseReadsThePixelUnderThePointer) {
  const Layout& l = GetParam();
  for (const int density : {1, 2}) {
    const WindowGeometry g{l.outW / density, l.outH / density, l.outW, l.outH,
                           LayoutPicture(l.mode, l.outW, l.outH)};
    const PictureRect& r = g.dest;
    struct Spot {
      const char* where;
      int ox, oy;  // output pixel
    };
    const Spot spots[] = {{"top left", r.x, r.y},
                          {"top right", r.x + r.w - 1, r.y},
                          {"bottom left", r.x, r.y + r.h - 1},
                          {"bottom right", r.x + r.w - 1, r.y + r.h - 1},
                          {"centre", r.x + r.w / 2, r.y + r.h / 2}};
    for (const Spot& s : spots) {
      // Window units whose output pixel is the spot (density 2: the pair's
      // first pixel, so only even spots are exact).
      const int wx = s.ox / density, wy = s.oy / density;
      const int64_t ox = int64_t(wx) * g.outW / g.winW, oy = int64_t(wy) * g.outH / g.winH;
      int vx, vy;
      HostToVirtual(g, wx, wy, &vx, &vy);
      const int shownX = static_cast<int>((ox - r.x) * 320 / r.w);
      const int shownY = static_cast<int>((oy - r.y) * 200 / r.h);
      EXPECT_EQ(vx / 2, shownX) << s.where << ", density " << density;
      EXPECT_EQ(vy, shownY) << s.where << ", density " << density;
      if (l.blockW) {
        EXPECT_EQ(shownX, static_cast<int>(ox - r.x) / l.blockW) << s.where;
        EXPECT_EQ(shownY, static_cast<int>(oy - r.y) / l.blockH) << s.where;
      }
    }
    if (density > 1) continue;
    // The borders read as the nearest edge of the picture.
    int vx, vy;
    HostToVirtual(g, 0, 0, &vx, &vy);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 0);
    HostToVirtual(g, g.winW - 1, g.winH - 1, &vx, &vy);
    EXPECT_EQ(vx / 2, 319);
    EXPECT_EQ(vy, 199);
  }
}

// Every position the game puts the pointer at maps back to itself through
// the host, in every mode.
TEST_P(ScalingLayoutTest, GameWarpsLandOnTheirOwnPixel) {
  const Layout& l = GetParam();
  const WindowGeometry g{l.outW, l.outH, l.outW, l.outH, LayoutPicture(l.mode, l.outW, l.outH)};
  for (int y = 0; y < 200; y += 7) {
    for (int x = 0; x < 640; x += 2) {
      int wx, wy, vx, vy;
      VirtualToHost(g, x, y, &wx, &wy);
      HostToVirtual(g, wx, wy, &vx, &vy);
      ASSERT_EQ(vx / 2, x / 2) << x << "," << y;
      ASSERT_EQ(vy, y) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScalingLayoutTest,
    ::testing::Values(
        Layout{"Vga1920x1080", ScalingMode::Vga, 1920, 1080, {240, 0, 1440, 1080}, 0, 0},
        Layout{"Vga1600x1200", ScalingMode::Vga, 1600, 1200, {0, 0, 1600, 1200}, 0, 0},
        Layout{"Integer1600x1200", ScalingMode::Integer, 1600, 1200, {0, 0, 1600, 1200}, 5, 6},
        Layout{"Integer1920x1080", ScalingMode::Integer, 1920, 1080, {320, 40, 1280, 1000}, 4, 5},
        Layout{"Integer1280x1024", ScalingMode::Integer, 1280, 1024, {0, 12, 1280, 1000}, 4, 5},
        Layout{"Integer960x720", ScalingMode::Integer, 960, 720, {0, 60, 960, 600}, 3, 3},
        Layout{"IntegerNarrow700x1200", ScalingMode::Integer, 700, 1200, {30, 0, 640, 1200}, 2, 6},
        Layout{"IntegerSmallest320x200", ScalingMode::Integer, 320, 200, {0, 0, 320, 200}, 1, 1},
        Layout{"Square1920x1080", ScalingMode::Square, 1920, 1080, {160, 40, 1600, 1000}, 5, 5},
        Layout{"Square1600x1200", ScalingMode::Square, 1600, 1200, {0, 100, 1600, 1000}, 5, 5},
        Layout{"Square1001x607", ScalingMode::Square, 1001, 607, {20, 3, 960, 600}, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// An output too small for one whole picture (a window manager that ignores
// the least size) still shows all of it, as the 4:3 fit.
TEST(ScalingWindow, TooSmallForOneWholePictureFallsBackToTheFit) {
  struct Case {
    ScalingMode mode;
    int outW, outH;
    PictureRect want;
  };
  const Case cases[] = {{ScalingMode::Integer, 300, 180, {30, 0, 240, 180}},
                        {ScalingMode::Integer, 319, 1200, {0, 480, 319, 239}},
                        {ScalingMode::Square, 319, 400, {0, 80, 319, 239}},
                        {ScalingMode::Square, 640, 199, {187, 0, 265, 199}}};
  for (const Case& c : cases) {
    const PictureRect r = LayoutPicture(c.mode, c.outW, c.outH);
    EXPECT_EQ(r.x, c.want.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.y, c.want.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.w, c.want.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.h, c.want.h) << c.outW << "x" << c.outH;
  }
}

// The window a start opens and the least it may shrink to: whole pictures.
TEST(ScalingWindow, StartsAtWholeMultiplesAndShrinksToOnePicture) {
  struct Case {
    ScalingMode mode;
    int scale, w, h, leastW, leastH;
  };
  const Case cases[] = {{ScalingMode::Vga, 3, 960, 720, 320, 240},
                        {ScalingMode::Vga, 1, 320, 240, 320, 240},
                        {ScalingMode::Integer, 1, 320, 200, 320, 200},
                        {ScalingMode::Integer, 3, 960, 600, 320, 200},
                        {ScalingMode::Integer, 6, 1600, 1200, 320, 200},
                        {ScalingMode::Square, 2, 640, 400, 320, 200}};
  for (const Case& c : cases) {
    int w, h, lw, lh;
    StartingWindow(c.mode, c.scale, &w, &h);
    MinimumWindow(c.mode, &lw, &lh);
    EXPECT_EQ(w, c.w) << static_cast<int>(c.mode) << " x" << c.scale;
    EXPECT_EQ(h, c.h) << static_cast<int>(c.mode) << " x" << c.scale;
    EXPECT_EQ(lw, c.leastW);
    EXPECT_EQ(lh, c.leastH);
    // The starting window shows exactly N whole pictures, no border.
    const PictureRect r = LayoutPicture(c.mode, w, h);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
  }
  ScalingMode m;
  EXPECT_TRUE(ScalingModeFromName("integer", &m));
  EXPECT_EQ(m, ScalingMode::Integer);
  EXPECT_FALSE(ScalingModeFromName("Integer", &m));
  EXPECT_FALSE(ScalingModeFromName("", &m));
}

}  // namespace

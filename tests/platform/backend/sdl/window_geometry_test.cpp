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

// The stick's rule for the pointer's speed, and its glide between the
// driver's whole positions.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/sdl/pad_motion.h"
#include "platform/backend/sdl/letter_picker.h"

namespace {

// Screen pixels a second for a push, at the default speed (one screen
// width a second) and dead zone (15 %).
TEST(PadMotion, SpeedFollowsTheCurveBeyondTheDeadZone) {
  struct Case {
    const char* name;
    int x, y;
    double speed;
  };
  const Case cases[] = {{"at rest", 0, 0, 0},
                        {"inside the dead zone", 4800, -1000, 0},
                        {"all the way right", 32767, 0, 320},
                        {"all the way up", 0, -32768, 320},
                        {"a diagonal, no quicker", 32767, 32767, 320},
                        {"half way past the dead zone", 18841, 0, 80},
                        {"a small push", 7373, 0, 2.5}};
  const PadSettings settings;
  for (const Case& c : cases) {
    double vx, vy;
    StickVelocity(c.x, c.y, settings, &vx, &vy);
    EXPECT_NEAR(std::hypot(vx, vy), c.speed, 0.5) << c.name;
    if (c.speed > 0) {
      EXPECT_NEAR(std::atan2(vy, vx), std::atan2(c.y, c.x), 0.01) << c.name;
    }
  }
  PadSettings quick;
  quick.pointerSpeed = 2.5;
  quick.deadZone = 0;
  double vx, vy;
  StickVelocity(32767, 0, quick, &vx, &vy);
  EXPECT_NEAR(vx, 800, 0.5);
  StickVelocity(600, 0, quick, &vx, &vy);
  EXPECT_GT(vx, 0) << "without a dead zone any push moves";
}

// The same push for the same time takes the pointer the same way whether
// it is read every millisecond or every tenth of a second, even at a
// creep slower than one driver unit a read, and the driver's keeping x
// even does not hold it back.
TEST(PadMotion, GlideIsTheSameAtAnyReadRate) {
  for (const double speed : {280.0, 7.0}) {
    int reached[3];
    int i = 0;
    for (const int everyMs : {1, 17, 100}) {
      PointerGlide glide;
      int x = 40, y = 100;
      for (int t = 0; t < 1000; t += everyMs) {
        glide.Step(speed, -speed / 8, everyMs / 1000.0, 0, 639, 0, 199, &x, &y);
        x &= ~1;  // as the driver reads it
      }
      reached[i++] = x;
    }
    const double want = 40 + 2 * speed;
    for (int r : reached) EXPECT_NEAR(r, want, 3) << speed << " pixels a second";
  }
}

TEST(PadMotion, GlideStopsAtTheLimitsAndAnswersAtOnceBackwards) {
  PointerGlide glide;
  int x = 200, y = 100;
  for (int i = 0; i < 100; ++i) glide.Step(320, 0, 0.05, 4, 240, 100, 100, &x, &y);
  EXPECT_EQ(x, 240);
  EXPECT_EQ(y, 100);
  glide.Step(-320, 0, 0.01, 4, 240, 100, 100, &x, &y);
  EXPECT_LT(x, 240) << "the overshoot had to be crossed first";
  // Put elsewhere by the game: the glide goes on from there.
  x = 20;
  glide.Step(-320, 0, 0.01, 4, 240, 100, 100, &x, &y);
  EXPECT_EQ(x, 14);
}

TEST(PadMotion, HeldDpadStepsOnceThenSteadily) {
  HeldStep h;
  EXPECT_EQ(h.Press(1000000), 1);
  EXPECT_EQ(h.Due(1000000 + HeldStep::kDelayUs - 1), 0);
  EXPECT_EQ(h.Due(1000000 + HeldStep::kDelayUs), 1);
  EXPECT_EQ(h.Due(1000000 + HeldStep::kDelayUs + 10 * HeldStep::kEveryUs), 10);
  h.Release();
  EXPECT_EQ(h.Due(5000000), 0);
}

// The letter board wraps at its edges, and its last cell is the space.
TEST(LetterBoard, MovesWrapAroundTheEdges) {
  LetterPicker p;
  EXPECT_EQ(p.Chosen(), 'A');
  p.Move(-1, 0);
  EXPECT_EQ(p.Chosen(), 'M');
  p.Move(0, -1);
  EXPECT_EQ(p.Chosen(), ' ');
  p.Move(1, 1);
  EXPECT_EQ(p.Chosen(), 'A');
  p.Move(11, 1);
  EXPECT_EQ(p.Chosen(), 'Y');
}

}  // namespace

// The mouse driver as the game calls it: the captured reference session,
// then what the host's hand does to positions, buttons and release counts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/backend/headless.h"
#include "platform/dos/mouse.h"

namespace {

MouseRegs Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  MouseRegs r{ax, bx, cx, dx};
  MouseInt33(r);
  return r;
}

class MouseDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(HeadlessStart({}, &error)) << error;
    Call(0);
  }
};

// A session captured from a real driver in mode 13h (no movement, no
// button touched): every call gives back exactly the driver's registers.
TEST_F(MouseDriver, ReplaysTheReferenceSession) {
  std::ifstream in(TORVANE_SOURCE_DIR "/tests/platform/dos/data/int33-mode13h.txt");
  ASSERT_TRUE(in) << "reference file missing";
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    unsigned in0, in1, in2, in3, out0, out1, out2, out3;
    std::string arrow;
    words >> std::hex >> in0 >> in1 >> in2 >> in3 >> arrow >> out0 >> out1 >> out2 >> out3;
    ASSERT_EQ(arrow, "->") << "line " << number;
    MouseRegs r{static_cast<uint16_t>(in0), static_cast<uint16_t>(in1),
                static_cast<uint16_t>(in2), static_cast<uint16_t>(in3)};
    MouseInt33(r);
    EXPECT_EQ(r.ax, out0) << "AX, line " << number << ": " << line;
    EXPECT_EQ(r.bx, out1) << "BX, line " << number << ": " << line;
    EXPECT_EQ(r.cx, out2) << "CX, line " << number << ": " << line;
    EXPECT_EQ(r.dx, out3) << "DX, line " << number << ": " << line;
  }
  EXPECT_EQ(number, 32);
}

// The host pointer lands in the 640-wide space: screen x doubled, so the
// game's halving gives back the screen column.
TEST_F(MouseDriver, ScreenPixelsReadBackAfterHalving) {
  const struct { int x, y; } kCases[] = {{0, 0}, {1, 1}, {160, 100}, {319, 199}};
  for (const auto& c : kCases) {
    HeadlessMouseMove(c.x, c.y);
    const MouseRegs r = Call(3);
    EXPECT_EQ(r.cx / 2, c.x);
    EXPECT_EQ(r.dx, c.y);
  }
}

// Limits hold the pointer however far the hand goes, and let it follow
// again as soon as it comes back inside.
TEST_F(MouseDriver, LimitsClampHostMovementAtEveryRead) {
  Call(7, 0, 4, 240);   // x 2..120 on screen
  Call(8, 0, 100, 100); // row 100 only
  HeadlessMouseMove(300, 10);
  MouseRegs r = Call(3);
  EXPECT_EQ(r.cx, 240);
  EXPECT_EQ(r.dx, 100);
  HeadlessMouseMove(0, 199);
  r = Call(3);
  EXPECT_EQ(r.cx, 4);
  EXPECT_EQ(r.dx, 100);
  HeadlessMouseMove(50, 150);
  r = Call(3);
  EXPECT_EQ(r.cx, 100);
  EXPECT_EQ(r.dx, 100);
}

// Each button counts its own releases and keeps where the last one was;
// function 6 hands them over once and clears them.
TEST_F(MouseDriver, ReleaseCountsAndPositionsPerButton) {
  HeadlessMouseMove(10, 20);
  HeadlessMouseButton(1, true);
  EXPECT_EQ(Call(3).bx, 1);
  HeadlessMouseButton(1, false);
  HeadlessMouseMove(30, 40);
  HeadlessMouseButton(1, true);
  HeadlessMouseButton(2, true);
  HeadlessMouseButton(1, false);
  HeadlessMouseMove(50, 60);

  MouseRegs left = Call(6, 0);
  EXPECT_EQ(left.ax, 2);  // the right button is still down
  EXPECT_EQ(left.bx, 2);
  EXPECT_EQ(left.cx, 60);
  EXPECT_EQ(left.dx, 40);
  MouseRegs right = Call(6, 1);
  EXPECT_EQ(right.bx, 0);

  left = Call(6, 0);
  EXPECT_EQ(left.bx, 0);
  EXPECT_EQ(left.cx, 0);
  EXPECT_EQ(left.dx, 0);

  HeadlessMouseButton(2, false);
  right = Call(6, 1);
  EXPECT_EQ(right.ax, 0);
  EXPECT_EQ(right.bx, 1);
  EXPECT_EQ(right.cx, 100);
  EXPECT_EQ(right.dx, 60);

  HeadlessMouseButton(4, true);
  EXPECT_EQ(Call(3).bx, 4);
  HeadlessMouseButton(4, false);
  EXPECT_EQ(Call(6, 2).bx, 1);
}

// A release outside the limits is recorded where the driver held the
// pointer, not where the hand was.
TEST_F(MouseDriver, ReleasePositionIsClampedToo) {
  Call(8, 0, 50, 150);
  HeadlessMouseMove(319, 199);
  HeadlessMouseButton(1, true);
  HeadlessMouseButton(1, false);
  const MouseRegs r = Call(6, 0);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 638);
  EXPECT_EQ(r.dx, 150);
}

// Setting the position moves the pointer until the hand moves it again.
TEST_F(MouseDriver, SetPositionHoldsUntilTheHostMoves) {
  HeadlessMouseMove(200, 150);
  Call(4, 0, 80, 30);
  MouseRegs r = Call(3);
  EXPECT_EQ(r.cx, 80);
  EXPECT_EQ(r.dx, 30);
  HeadlessMouseMove(201, 151);
  r = Call(3);
  EXPECT_EQ(r.cx, 402);
  EXPECT_EQ(r.dx, 151);
}

// A tap whose press and release both arrive before the game looks (a
// touchpad tap, a synthetic click) still reads as down once, so loops that
// wait on function 3 take it; release counts and positions stay exact, and
// a button still held is not held over after its release. A game that
// took the click through the release counts does not see it again.
TEST_F(MouseDriver, QuickTapsReadAsDownOnce) {
  struct Case {
    const char* name;
    int mask;
    int taps;         // press and release pairs before the first read
    bool holdAfter;   // one more press, still held at the reads
    uint16_t reads[3];
    uint16_t releases;
  };
  const Case kCases[] = {
      {"one left tap", 1, 1, false, {1, 0, 0}, 1},
      {"two right taps", 2, 2, false, {2, 0, 0}, 2},
      {"middle tap", 4, 1, false, {4, 0, 0}, 1},
      {"tap then hold", 1, 1, true, {1, 1, 1}, 1},
      {"held, never tapped", 1, 0, true, {1, 1, 1}, 0},
  };
  for (const Case& c : kCases) {
    Call(0);
    const int button = c.mask == 1 ? 0 : c.mask == 2 ? 1 : 2;
    for (int i = 0; i < c.taps; ++i) {
      HeadlessMouseMove(10 + i, 20 + i);
      HeadlessMouseButton(c.mask, true);
      HeadlessMouseButton(c.mask, false);
    }
    if (c.holdAfter) HeadlessMouseButton(c.mask, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Call(3).bx, c.reads[i]) << c.name << ", read " << i;
    const MouseRegs r = Call(6, static_cast<uint16_t>(button));
    EXPECT_EQ(r.ax, c.holdAfter ? c.mask : 0) << c.name << ": the hand's own state";
    EXPECT_EQ(r.bx, c.releases) << c.name;
    if (c.taps > 0) {
      EXPECT_EQ(r.cx, 2 * (10 + c.taps - 1)) << c.name;
      EXPECT_EQ(r.dx, 20 + c.taps - 1) << c.name;
    }
    if (c.holdAfter) {
      HeadlessMouseButton(c.mask, false);
      EXPECT_EQ(Call(3).bx, 0) << c.name << ": up at once after a seen press";
    }
  }

  HeadlessMouseButton(2, true);
  HeadlessMouseButton(2, false);
  EXPECT_EQ(Call(6, 1).bx, 1);
  EXPECT_EQ(Call(3).bx, 0) << "taken through the counts";
}

}  // namespace

// The chopper, its bomb and the jet.
#include "globals.h"
#include "missions/scud/scud_fixture.h"
#include "platform/dos/video.h"

using namespace scud;

TEST_F(ScudTest, ChopperFliesInDropsItsBombOnceAndLeaves) {
  Start(3);
  QuietSky();
  ChopperChance = 1;  // comes at once
  UpdateChopper();
  ASSERT_EQ(Chopper.state, 1);
  EXPECT_EQ(ChoppersAppeared, 1);
  EXPECT_EQ(Chopper.x, -36);
  EXPECT_GE(Chopper.y, 20);
  EXPECT_LE(Chopper.y, 100);
  EXPECT_GE(Chopper.dropX, 50);
  EXPECT_LE(Chopper.dropX, 150);
  // The drop point is random within 50..150; pinning it to 60 makes the frame of the drop known.
  // The chopper starts at -36 and moves 2 a frame, so it reaches 60 exactly, still holds the bomb
  // there and lets go at 62.
  Chopper.dropX = 60;
  const int16_t y = Chopper.y;
  int frames = 0;
  while (Chopper.state == 1) {
    const int16_t x = Chopper.x;
    UpdateChopper();
    ++frames;
    if (Chopper.state == 0) break;
    EXPECT_EQ(Chopper.x, x + 2);
    if (Chopper.x <= 60) {
      ASSERT_EQ(Bomb.state, 0) << "not before x passes the drop point";
      const uint8_t colours[4] = {42, 37, 32, 53};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Screen(Chopper.x + 34 + i, y + 10), colours[i]);
    } else if (Chopper.x == 62) {
      EXPECT_EQ(Bomb.state, 1) << "dropped at the first x beyond it";
      EXPECT_EQ(Bomb.x, 62 + 2 + 34);
      EXPECT_EQ(Bomb.y, y + 12);
      EXPECT_EQ(Bomb.dx, 2);
      EXPECT_EQ(Bomb.dy, 1);
      // Clearing the bomb also keeps its pixels out of the trail check below, and a second drop
      // would show as a state other than 0 after the loop.
      Bomb.state = 0;  // the bomb's own fall is tested on its own
    }
    // Whatever the chopper leaves behind is only its current image.
    ASSERT_EQ(TrailPixels(), TrailPixelsIn(std::max(0, int(Chopper.x)), y,
                                           std::min(319, Chopper.x + 39), y + 11))
        << "x " << Chopper.x;
  }
  EXPECT_EQ(Chopper.x, 326) << "gone once past 324";
  // From -36 to 326 in steps of 2 is 181 updates, counting the one that takes the chopper away.
  EXPECT_EQ(frames, (326 + 36) / 2);
  EXPECT_EQ(Bomb.state, 0) << "one bomb per chopper";
  EXPECT_EQ(ChoppersAppeared, 1);
}

TEST_F(ScudTest, HangingBombIsNotDrawnLeftOfTheScreen) {
  Start(3);
  QuietSky();
  // The update moves x from -38 to -36, which puts the four bomb pixels, 34 to the right, at
  // columns -2..1 of row 60. In linear video memory columns -2 and -1 are columns 318 and 319 of
  // row 59. One update later the bomb covers columns 0..3 and is drawn whole.
  Chopper = AircraftRecord{1, 2, -38, 50, false, 120};
  UpdateChopper();
  // Only the rotor tip has come in; the bomb would wrap onto the row above.
  EXPECT_EQ(TrailPixelsIn(316, 59, 319, 59) + TrailPixelsIn(0, 60, 1, 60), 0);
  UpdateChopper();
  EXPECT_EQ(Screen(0, 60), 42);
  EXPECT_EQ(Screen(3, 60), 53);
}

TEST_F(ScudTest, BombFallsFasterThenDamagesTheTown) {
  Start(3);
  QuietSky();
  Bomb = BombRecord{1, 0, 2, 1, 150, 40};
  int16_t lastY = 40, dy = 1;
  int frames = 0;
  while (Bomb.state == 1) {
    UpdateBomb();
    ++frames;
    if (Bomb.state != 1) break;
    // The speed grows by one on each frame whose age is a multiple of six, and that same frame
    // already falls by the new speed, so dy is raised before y is compared.
    if (Bomb.age % 6 == 0) ++dy;
    EXPECT_EQ(Bomb.dy, dy);
    EXPECT_EQ(Bomb.y, lastY + dy);
    lastY = Bomb.y;
    // Only the bomb's 4 x 2 pixels are on the screen.
    ASSERT_EQ(TrailPixels(), TrailPixelsIn(Bomb.x, Bomb.y, Bomb.x + 3, Bomb.y + 1));
    ASSERT_LT(frames, 200);
  }
  EXPECT_EQ(Bomb.state, 2);
  EXPECT_GT(lastY, 170);
  EXPECT_EQ(EffectsPlayed(3), 1);
  // Landing takes three updates: state 2 plays the effect with the town still unharmed, state 3
  // brings the damage, and state 0 clears the strip. The checks must keep this order.
  EXPECT_EQ(Performance, 100);
  UpdateBomb();
  EXPECT_EQ(Bomb.state, 3);
  EXPECT_LT(Performance, 100);
  UpdateBomb();
  EXPECT_EQ(Bomb.state, 0);
  EXPECT_EQ(TrailPixels(), 0) << "the strip redraw wipes bomb and burst";
}

TEST_F(ScudTest, BombHitInTheAirDoesNoDamage) {
  Start(3);
  QuietSky();
  // A bomb hit in flight runs through states 12 and 13 instead of 2 and 3, so it shows a burst but
  // never reaches the step that lowers Performance.
  Bomb = BombRecord{12, 4, 2, 2, 150, 100};
  UpdateBomb();
  EXPECT_EQ(Bomb.state, 13);
  EXPECT_GT(TrailPixels(), 0);
  UpdateBomb();
  EXPECT_EQ(Bomb.state, 0);
  EXPECT_EQ(TrailPixels(), 0);
  EXPECT_EQ(Performance, 100);
}

TEST_F(ScudTest, ChopperHitBeforeItsDropLeavesNoBomb) {
  Start(3);
  QuietSky();
  // The drop point, 140, lies well ahead of the chopper at 40, so the bomb is still aboard when
  // the hit comes. The first update moves x to 42, the first after the hit to 44, and there it
  // stays.
  Chopper = AircraftRecord{1, 2, 40, 60, false, 140};
  UpdateChopper();
  Chopper.state = 2;  // a burst caught it
  const uint8_t expected[] = {3, 4, 0};
  for (uint8_t state : expected) {
    UpdateChopper();
    UpdateBomb();
    EXPECT_EQ(Chopper.state, state);
    EXPECT_EQ(Bomb.state, 0);
  }
  EXPECT_EQ(Chopper.x, 44) << "moves once more when hit, then stands";
  EXPECT_EQ(TrailPixels(), 0);
}

TEST_F(ScudTest, JetCrossesRightToLeftAndDiesOverThreeFrames) {
  Start(3);
  QuietSky();
  JetChance = 1;
  UpdateJet();
  ASSERT_EQ(Jet.state, 1);
  EXPECT_EQ(JetsAppeared, 1);
  EXPECT_EQ(Jet.x, 316);
  // The two values match the offsets of the two jet images, which lie 116 bytes apart in TRV1.DAT.
  EXPECT_TRUE(JetType == 0 || JetType == 116);
  EXPECT_GE(Jet.y, 20);
  EXPECT_LE(Jet.y, 120);
  for (uint16_t type : {uint16_t(0), uint16_t(116)}) {
    Jet = AircraftRecord{1, 4, 316, 60, false, 0};
    JetType = type;
    int frames = 0;
    while (Jet.state == 1) {
      UpdateJet();
      ++frames;
      ASSERT_EQ(TrailPixels(), TrailPixelsIn(std::max(0, int(Jet.x)), 60,
                                             std::min(319, Jet.x + 31), 67))
          << "jet " << type << " at " << Jet.x;
    }
    EXPECT_EQ(Jet.x, -28);
    // From 316 to -28 is 344 pixels, or 86 updates of 4 each.
    EXPECT_EQ(frames, 86);
    EXPECT_EQ(TrailPixels(), 0);
  }
  // Hit at three places: in the middle, entering and leaving the screen.
  for (int16_t x : {int16_t(200), int16_t(312), int16_t(-8)}) {
    Jet = AircraftRecord{1, 4, x, 50, false, 0};
    UpdateJet();
    Jet.state = 2;
    const uint8_t states[] = {3, 4, 5, 0};
    for (uint8_t state : states) {
      UpdateJet();
      EXPECT_EQ(Jet.state, state);
    }
    // Five updates run but only four move the jet: one before the hit and three after it, so 200
    // ends at 184. The last only clears up.
    EXPECT_EQ(Jet.x, x - 16) << "flies on for three frames";
    EXPECT_EQ(TrailPixels(), 0) << "hit at " << x;
  }
}

TEST_F(ScudTest, NoAircraftComeAfterTheLastScud) {
  Start(3);
  QuietSky();
  // Set after QuietSky, which zeroes both chances. A chance of 1 brings an aircraft on the first
  // update in the tests above, so fifty empty updates show that AllScudsFinished holds them back.
  JetChance = ChopperChance = 1;
  AllScudsFinished = true;
  for (int i = 0; i < 50; ++i) {
    UpdateChopper();
    UpdateJet();
  }
  EXPECT_EQ(Chopper.state, 0);
  EXPECT_EQ(Jet.state, 0);
  EXPECT_EQ(ChoppersAppeared + JetsAppeared, 0);
}

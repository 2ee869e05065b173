// The gun sight, its bursts and where a shot strikes.
#include <string>

#include "globals.h"
#include "input_sound/effects.h"
#include "input_sound/sound.h"
#include "missions/combat/combat_fixture.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"

using namespace combat;

namespace {

// One target's hit box on the screen, as the layouts place them.
struct BoxCase {
  const char* name;
  // Both count from 1, as Layouts and Targets do here.
  uint8_t layout, target;
  // The edges are outside the box that counts: with x1 74 and x2 87, shots strike from 75 to 86.
  int16_t x1, y1, x2, y2;
};
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name << ": (" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")";
}


class HitBox : public CombatTest, public ::testing::WithParamInterface<BoxCase> {};

// A single shot of the sight at (x, y) on a target that is up; true when
// it was hit.
bool ShootAt(int target, int16_t x, int16_t y, uint8_t step = 0) {
  // The record is written directly, which puts the sniper up at the wanted step without waiting
  // for chance to raise him.
  TargetRecord& t = Targets[target];
  t.state = 1;
  t.step = step;
  SightX = x;
  SightY = y;
  BurstLeft = 1;
  // TargetsHit runs on through a test that calls this many times, so the check is on the change
  // and not on the total.
  const uint8_t before = TargetsHit;
  FireShot(false);
  const bool hit = t.state == 2;
  EXPECT_EQ(TargetsHit, before + (hit ? 1 : 0));
  if (hit) {
    EXPECT_EQ(t.step, t.hitStep) << "shows the hit image next";
  }
  // Puts him down again whether or not he was hit, so that he cannot be struck by a later shot
  // meant for another target.
  t.state = 0;
  return hit;
}

}  // namespace

TEST_P(HitBox, StrictOnEveryEdge) {
  const BoxCase& c = GetParam();
  Start(kLayoutMission[c.layout]);
  ASSERT_EQ(CombatLayout, c.layout);
  // The middle serves as the fixed coordinate while the other one is moved over the edges, so a
  // miss can only come from the edge being tried.
  const int16_t cx = int16_t((c.x1 + c.x2) / 2), cy = int16_t((c.y1 + c.y2) / 2);
  // In layout 4 the middle of the window counts while the sniper is there.
  const uint8_t step = c.layout == 4 ? 5 : 0;
  EXPECT_TRUE(ShootAt(c.target, cx, cy, step));
  // The side edges are left out for layout 4, where the columns that count change with the
  // sniper's step; the barracks test below covers them.
  if (c.layout != 4) {
    EXPECT_TRUE(ShootAt(c.target, int16_t(c.x1 + 1), cy));
    EXPECT_TRUE(ShootAt(c.target, int16_t(c.x2 - 1), cy));
    EXPECT_FALSE(ShootAt(c.target, c.x1, cy)) << "on the left edge";
    EXPECT_FALSE(ShootAt(c.target, c.x2, cy)) << "on the right edge";
  }
  EXPECT_TRUE(ShootAt(c.target, cx, int16_t(c.y1 + 1), step));
  EXPECT_TRUE(ShootAt(c.target, cx, int16_t(c.y2 - 1), step));
  EXPECT_FALSE(ShootAt(c.target, cx, c.y1, step)) << "on the top edge";
  EXPECT_FALSE(ShootAt(c.target, cx, c.y2, step)) << "on the bottom edge";
}

// Taking Camp_Foxhole, the middle is (71, 109). Shots at x 66 and 76 must hit and those at 65 and
// 77 miss; likewise y 106 and 112 hit while 105 and 113 miss.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HitBox,
    ::testing::Values(BoxCase{"Town_FirstWindow", 1, 1, 74, 44, 87, 60},
                      BoxCase{"Town_TopRightWindow", 1, 4, 239, 45, 252, 61},
                      BoxCase{"Town_LowRightWindow", 1, 8, 239, 87, 252, 103},
                      BoxCase{"Town_Doorway", 1, 9, 278, 98, 294, 114},
                      BoxCase{"Market_FirstWindow", 2, 1, 50, 25, 66, 39},
                      BoxCase{"Market_LastWindow", 2, 10, 226, 61, 242, 75},
                      BoxCase{"Market_Doorway", 2, 11, 80, 93, 104, 109},
                      BoxCase{"Camp_FirstWindow", 3, 1, 178, 16, 194, 32},
                      BoxCase{"Camp_LastWindow", 3, 6, 278, 54, 294, 70},
                      BoxCase{"Camp_Doorway", 3, 7, 222, 101, 232, 113},
                      BoxCase{"Camp_Foxhole", 3, 8, 65, 105, 77, 113},
                      BoxCase{"Barracks_FirstWindow", 4, 1, 33, 12, 76, 28},
                      BoxCase{"Barracks_LastWindow", 4, 10, 228, 82, 271, 98}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(CombatTest, BarracksSniperIsHitOnlyWhereHeStandsAlongHisWindow) {
  Start(kLayoutMission[4]);
  const int16_t x1 = 94, x2 = 137, y = 20;  // window 2 at (94, 10)
  struct Column {
    int16_t x;
    // Whether a shot at this x hits during each of the three stretches of his walk along the
    // window.
    bool steps0to3, steps4to6, steps7on;
  };
  // The columns pin down three ranges that share their end columns: 95 to 107 for steps 0 to 3,
  // 107 to 124 for steps 4 to 6, and 124 to 136 from step 7 on. So x 107 hits in the first two
  // stretches, 108 only in the second, and the window's own edges at 94 and 137 in none.
  const Column columns[] = {
      {x1, false, false, false},          {int16_t(x1 + 1), true, false, false},
      {int16_t(x1 + 5), true, false, false}, {int16_t(x1 + 12), true, false, false},
      {int16_t(x1 + 13), true, true, false}, {int16_t(x1 + 14), false, true, false},
      {int16_t(x2 - 14), false, true, false}, {int16_t(x2 - 13), false, true, true},
      {int16_t(x2 - 12), false, false, true}, {int16_t(x2 - 1), false, false, true},
      {x2, false, false, false},
  };
  for (const Column& c : columns)
    for (uint8_t step = 0; step <= 9; ++step) {
      const bool expected = step <= 3 ? c.steps0to3 : step <= 6 ? c.steps4to6 : c.steps7on;
      EXPECT_EQ(ShootAt(2, c.x, y, step), expected) << "x " << c.x << " step " << int(step);
    }
}

TEST_F(CombatTest, OnlyASniperWhoIsUpCanBeHit) {
  Start(kLayoutMission[1]);
  TargetRecord& t = Targets[1];
  SightX = 80;
  SightY = 50;
  // State 0 is down and state 2 already hit. A second bullet must not count a hit man again or
  // alter his step.
  for (uint8_t state : {uint8_t(0), uint8_t(2)}) {
    t.state = state;
    t.step = 3;
    BurstLeft = 1;
    FireShot(false);
    EXPECT_EQ(t.state, state);
    EXPECT_EQ(t.step, 3);
    EXPECT_EQ(TargetsHit, 0);
  }
  // The same aim does hit once he is up, so the misses above came from his state and not from the
  // spot.
  EXPECT_TRUE(ShootAt(1, 80, 50));
}

// ---- Bursts ----------------------------------------------------------------

namespace {

struct WeaponCase {
  const char* name;
  // Indexes kWeaponMission and is also added to EffectPistol, so the weapons' effects must be
  // numbered in the same order.
  uint8_t weapon;
  int burst;
};
void PrintTo(const WeaponCase& c, std::ostream* os) { *os << c.name << ": bursts of " << c.burst; }


class Burst : public CombatTest, public ::testing::WithParamInterface<WeaponCase> {
 protected:
  // Looks at the mouse n times within the current twentieth.
  static void Look(int n = 3) {
    // Looking several times without moving the clock shows that shots follow the twentieths and
    // not the number of calls.
    for (int i = 0; i < n; ++i) UpdateGunSight();
  }
  // Wraps from 19 to 0, as the counter holds the twentieth within a second.
  static void NextTwentieth() { TwentiethsNow = uint8_t((TwentiethsNow + 1) % 20); }
  int Shots() const { return EffectsPlayed(EffectPistol + GetParam().weapon); }
};

}  // namespace

TEST_P(Burst, OnePullFiresTheBurstOnSuccessiveTwentieths) {
  const WeaponCase& c = GetParam();
  Start(kWeaponMission[c.weapon]);
  ASSERT_EQ(Weapon, c.weapon);
  ASSERT_EQ(BurstLength, c.burst);
  HeadlessMouseMove(150, 60);
  Look();  // the button seen up
  HeadlessMouseButton(1, true);
  Look(10);
  EXPECT_EQ(Shots(), 1) << "the first shot at once, and one only";
  for (int k = 1; k <= 10; ++k) {
    NextTwentieth();
    Look();
    // One shot was fired before the clock moved, hence k + 1. For the rifle's burst of three the
    // counts are 2, 3, 3 and so on.
    EXPECT_EQ(Shots(), std::min(k + 1, c.burst)) << "twentieth " << k;
  }
  EXPECT_EQ(BurstLeft, 0);
  // Held on: no second burst. Released and pulled: the next one.
  for (int k = 0; k < 5; ++k) {
    NextTwentieth();
    Look();
  }
  EXPECT_EQ(Shots(), c.burst);
  HeadlessMouseButton(1, false);
  // The release has to be seen by a look of its own; otherwise the next press would pass for the
  // button still held.
  Look();
  HeadlessMouseButton(1, true);
  Look();
  EXPECT_EQ(Shots(), c.burst + 1);
  HeadlessMouseButton(1, false);
}

TEST_P(Burst, ReducedEffectsSoundTheFirstShotOnly) {
  const WeaponCase& c = GetParam();
  EffectsMode = 1;
  Start(kWeaponMission[c.weapon]);
  Look();
  HeadlessMouseButton(1, true);
  // Eight twentieths outlast the longest burst, the machine gun's six, so BurstLeft must be 0 for
  // every weapon.
  for (int k = 0; k < 8; ++k) {
    Look();
    NextTwentieth();
  }
  EXPECT_EQ(BurstLeft, 0) << "the whole burst was fired";
  // Counts effects of every kind, so a later shot sounding under another number would be noticed
  // as well.
  EXPECT_EQ(AnyEffects(), 1);
  EXPECT_EQ(EffectsPlayed(EffectThump), 1) << "played the reduced way";
  HeadlessMouseButton(1, false);
}

TEST_P(Burst, BothButtonsOrTheRightAloneDoNotFire) {
  Start(kWeaponMission[GetParam().weapon]);
  Look();
  // The buttons are a bit mask, 1 for left and 2 for right, which makes 3 both together.
  for (int buttons : {3, 2}) {
    HeadlessMouseButton(buttons, true);
    for (int k = 0; k < 4; ++k) {
      Look();
      NextTwentieth();
    }
    // Lets go of both whichever were pressed, and the look after it gives the next round a fresh
    // start.
    HeadlessMouseButton(3, false);
    Look();
  }
  EXPECT_EQ(AnyEffects(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, Burst,
    ::testing::Values(WeaponCase{"Pistol", 0, 1}, WeaponCase{"Rifle", 1, 3},
                      WeaponCase{"AssaultRifle", 2, 4}, WeaponCase{"MachineGun", 3, 6}),
    [](const ::testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.name); });

TEST_F(CombatTest, PullingAgainAfterAReleaseStartsTheBurstOver) {
  Start(kWeaponMission[3]);  // M-60, six a burst
  UpdateGunSight();
  HeadlessMouseButton(1, true);
  UpdateGunSight();
  // The clock is moved by hand to let the second shot go. Of six, the pull fired one and this
  // twentieth another, leaving 4.
  TwentiethsNow = 1;
  UpdateGunSight();
  EXPECT_EQ(BurstLeft, 4);
  HeadlessMouseButton(1, false);
  UpdateGunSight();  // same twentieth: the release is seen
  HeadlessMouseButton(1, true);
  // The new pull fires at once although the twentieth has not changed. It refills the burst to six
  // and spends one, which makes three shots in all with the two before.
  UpdateGunSight();
  EXPECT_EQ(BurstLeft, 5) << "six more, the first already fired";
  EXPECT_EQ(EffectsPlayed(EffectMachineGun), 3);
  HeadlessMouseButton(1, false);
}

TEST_F(CombatTest, MachineGunBurstInPlayFollowsTheClock) {
  Start(kWeaponMission[3]);
  MaxSnipers = 0;  // no sniper shots in the log
  HeadlessMouseMove(150, 60);
  // One frame with the button up, so that the press after it is seen as a fresh pull.
  RunCombatFrame();
  HeadlessMouseButton(1, true);
  for (int i = 0; i < 6; ++i) RunCombatFrame();
  std::vector<uint64_t> at;
  // The log holds every sound call, so the machine gun's shots are picked out by their data
  // pointer.
  for (const SoundCallRecord& r : SoundServiceLog())
    if (r.data == EffectData[EffectMachineGun]) at.push_back(r.atMs);
  ASSERT_EQ(at.size(), 6u) << "six shots for one pull";
  // A twentieth lasts 50 ms, so dividing by 50 numbers them. Shots at 120 and 170 ms fall in
  // twentieths 2 and 3, which follow on.
  for (size_t i = 1; i < at.size(); ++i)
    EXPECT_EQ(at[i] / 50, at[i - 1] / 50 + 1) << "shot " << i << " on the next twentieth";
  HeadlessMouseButton(1, false);
}

// ---- The sight -------------------------------------------------------------

TEST_F(CombatTest, SightIsSixPixelsRoundAnEmptyCentreAndLeavesNoTrail) {
  Start(kLayoutMission[1]);
  // A plain wall to look at.
  for (int i = 0; i < 116 * 320; ++i) BackgroundBuffer[i] = VideoMemory()[i] = 7;
  HeadlessMouseMove(100, 50);
  UpdateGunSight();
  // The square searched is larger than the sight, which spans 7 by 5 pixels from the mouse
  // position, so pixels lit outside its shape are counted too.
  int lit = 0;
  for (int y = 45; y < 60; ++y)
    for (int x = 95; x < 110; ++x) lit += Screen(x, y) == 15;
  EXPECT_EQ(lit, 6);
  for (auto [dx, dy] : {std::pair{3, 0}, {0, 2}, {1, 2}, {5, 2}, {6, 2}, {3, 4}})
    EXPECT_EQ(Screen(100 + dx, 50 + dy), 15) << dx << "," << dy;
  EXPECT_EQ(Screen(103, 52), 7) << "the centre stays clear";
  HeadlessMouseMove(200, 90);
  // Moving the sight has to bring back the wall where it stood before, which the loop below checks
  // over the whole square.
  UpdateGunSight();
  for (int y = 45; y < 60; ++y)
    for (int x = 95; x < 110; ++x) EXPECT_EQ(Screen(x, y), 7) << x << "," << y;
  EXPECT_EQ(Screen(203, 90), 15);
  EXPECT_EQ(DrawnSightX, 200);
  EXPECT_EQ(DrawnSightY, 90);
}

TEST_F(CombatTest, SightStaysOnTheScreenAboveTheField) {
  Start();
  HeadlessMouseMove(319, 199);
  UpdateGunSight();
  // The sight reaches 6 columns right and 4 rows down from its corner, so it is held at 319 - 6 =
  // 313 and 116 - 4 = 112.
  EXPECT_EQ(SightX, 313);
  EXPECT_EQ(SightY, 112);
  EXPECT_EQ(Screen(319, 114), 15) << "the right arm on the last column";
  EXPECT_EQ(Screen(316, 116), 15) << "the lowest pixel on the field's first row";
}
